"""The entries of a ctest log ("  3/88 Test #12: name ....   Passed   4.20 sec"), for the tools
that read a run's times (tools/ci-times, tools/test-plan, tools/test-profile)."""
import re

ENTRY = re.compile(r'^\s*\d+/\d+ Test\s+#\d+: (\S+) \.*\s*(.*?)\s+([0-9.]+) sec\s*$')


def entries(path):
    """[(name, result, seconds)] of the log, in its order; OSError when it cannot be read."""
    out = []
    with open(path, errors='replace') as f:
        for line in f:
            m = ENTRY.match(line)
            if m:
                out.append((m.group(1), m.group(2).strip(), float(m.group(3))))
    return out
