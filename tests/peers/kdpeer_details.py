"""The order server's answer to an account details request (506), from the message layouts alone.

The request (56 bytes): the account at 8 (16 bytes, upper case), int 67 at 24, the domain at 40.
A server that is asked again sends the account's details block (556, 296 bytes, the account's
name at 280) once more. Each request is kept, decoded, for the 'details506' control command:

  details506 NAME                         "OK <count> <account> <domain> <word 24>" of the newest
                                          request ("OK 0" before any)
  details506 NAME ACCOUNT AT=VALUE..      the 556 block answered for ACCOUNT from now on: doubles
                                          at the offsets (AT:i=VALUE an int)
  details506 NAME ACCOUNT off             ACCOUNT's requests left unanswered

Without a block of its own an account is answered with a block that holds only its name; the demo
market answers its account itself (kdpeer_market.refresh_frames).
"""
import struct

import kdpeer_orders
import kdpeer_sent


def decode(body):
    return (kdpeer_sent.text_at(body, 8, 16), kdpeer_sent.text_at(body, 40, 16),
            struct.unpack_from('<i', body, 24)[0])


def on_frame(conn, t, body, demo=False):
    if t != 506 or len(body) != 56:
        return
    account, domain, word = decode(body)
    with conn.lock:
        asked = getattr(conn, 'details_asked', None)
        if asked is None:
            asked = conn.details_asked = []
        asked.append((account, domain, word))
        answers = getattr(conn, 'details_answers', {})
    answer = answers.get(account, None if demo else ['values556', account])
    if answer:
        conn.send_plain(kdpeer_orders.frames(answer))


def command(conn, w):
    if not w:
        with conn.lock:
            asked = list(getattr(conn, 'details_asked', []))
        if not asked:
            return 'OK 0'
        account, domain, word = asked[-1]
        return 'OK %d %s %s %d' % (len(asked), account, domain, word)
    with conn.lock:
        answers = getattr(conn, 'details_answers', None)
        if answers is None:
            answers = conn.details_answers = {}
        answers[w[0]] = [] if w[1:] == ['off'] else ['values556', w[0]] + w[1:]
    return 'OK'
