"""The peer's reading of the spread-trade TML text: a framed message reads clean, a changed
checksum or length is told, and mutated texts never break the reader."""
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kdpeer_tml  # noqa: E402


def framed(body):
    b = body[1:] if body[:1] == b'\x01' else body
    s = b'BeginString=TML.4.2\x01BodyLength=%d\x01' % len(b) + b
    if not body.endswith(b'\x01'):
        s += b'\x01'
    return s + b'CheckSum=%03d\x01' % (sum(s) % 256)


SAMPLE = (framed(b'MsgType=~H\x01ComplexID=~IBM_CB_0001_1\x01ComplexItemCount=1\x01') +
          framed(b'MsgType=~I\x01Symbol=IBM AA\x01Side=1\x01') + framed(b'MsgType=~T\x01'))


class TmlReading(unittest.TestCase):
    def test_sample(self):
        d = kdpeer_tml.decode(SAMPLE)
        self.assertEqual('parts=3', d[0])
        self.assertFalse([i for i in d if i.startswith('bad=')])
        self.assertEqual('p1=MsgType=~I,Symbol=IBM AA,Side=1', d[2])

    def test_told(self):
        bad = SAMPLE.replace(b'Side=1', b'Side=2')
        self.assertTrue([i for i in kdpeer_tml.decode(bad) if i.startswith('bad=')])
        self.assertTrue([i for i in kdpeer_tml.decode(SAMPLE[:-3]) if i.startswith('bad=')])

    def test_mutations(self):
        rnd = random.Random(1200)
        for _ in range(3000):
            b = bytearray(SAMPLE)
            for _ in range(rnd.randint(1, 6)):
                op = rnd.randint(0, 2)
                at = rnd.randrange(len(b)) if b else 0
                if op == 0 and b:
                    b[at] = rnd.randrange(256)
                elif op == 1:
                    b[at:at] = bytes([rnd.choice([1, 48, 61, 255])])
                elif b:
                    del b[at:at + rnd.randint(1, 20)]
            kdpeer_tml.decode(bytes(b))
            kdpeer_tml.log_line(bytes(b))


if __name__ == '__main__':
    unittest.main()
