"""The account monitor's registrations as the monitor server reads them: every 525 received on a
connection, in order. Written from the message layout alone (account text at 48, the add byte at
72: 255 adds, 0 drops).

  monitored NAME     'ACC1+,ACC2-,...' ('+' added, '-' dropped), or 'OK ' when none
"""
import kdpeer_sent


def command(conn, w):
    """monitored: the accounts of the connection's 525 messages, in the order they came."""
    with conn.lock:
        bodies = [b for ft, b in conn.frames if ft == 525]
    items = []
    for b in bodies:
        if len(b) < 73:
            items.append('?short')
            continue
        items.append(kdpeer_sent.text_at(b, 48, 16) + ('+' if b[72] == 255 else '-'))
    return 'OK ' + ','.join(items)
