#!/usr/bin/env python3
"""The test run's plan (tools/test-plan) on fixtures of entries, timings and changed files:
which entries a run on the emulated machine makes within its budget, what it leaves and says."""
import importlib.machinery
import importlib.util
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PLAN = os.path.join(HERE, '..', '..', 'tools', 'test-plan')
CI_TIMES = os.path.join(HERE, '..', '..', 'tools', 'ci-times')


def entry(name, labels=(), locks=(), host=False):
    cmd = ['/usr/bin/python3', 'x.py'] if host else ['/src/tools/wine-test', f'/b/bin/{name}.exe']
    props = [{'name': 'TIMEOUT', 'value': 3000.0}]
    if labels:
        props.append({'name': 'LABELS', 'value': list(labels)})
    if locks:
        props.append({'name': 'RESOURCE_LOCK', 'value': list(locks)})
    return {'name': name, 'command': cmd, 'properties': props}


# Nine entries: two windowless (core), one CORE window program, one host-only script, five
# window programs, two of them taking turns on the peer.
ENTRIES = [
    entry('links_peer_start', host=True),
    entry('feed_tests', labels=['shared', 'core'], locks=['kd_shared_session']),
    entry('ordermsg_tests', labels=['shared', 'core'], locks=['kd_shared_session']),
    entry('orders_send_tests', labels=['core'], locks=['kdpeer']),
    entry('level2_tests'),
    entry('chart_window_tests'),
    entry('portfolio_window_tests', locks=['kdpeer']),
    entry('news_tests'),
    entry('bidoffer_tests', locks=['kdpeer']),
    # A plain command that runs Wine programs itself is no host-only entry.
    entry('bench_smoke_tests', labels=['bench', 'wine'], host=True),
    # The slow tier runs only when asked for, on either runner.
    entry('demo_scripts_tests', labels=['slow', 'wine'], host=True),
]
TIMES = {'links_peer_start': 2, 'feed_tests': 60, 'ordermsg_tests': 30, 'orders_send_tests': 400,
         'level2_tests': 900, 'chart_window_tests': 700, 'portfolio_window_tests': 600,
         'news_tests': 100, 'bidoffer_tests': 300, 'bench_smoke_tests': 1000, 'demo_scripts_tests': 1800}
DIRS = {'feed_tests': 'tests/feed src/feed', 'ordermsg_tests': 'tests/orders src/orders',
        'orders_send_tests': 'tests/orders src/orders tests/peers',
        'level2_tests': 'tests/level2 src/level2 src/frame resources',
        'chart_window_tests': 'tests/charts src/charts', 'portfolio_window_tests': 'tests/portfolio src/portfolio tests/peers',
        'news_tests': 'tests/news src/news', 'bidoffer_tests': 'tests/orders src/orders tests/peers'}


class PlanTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.build = self.tmp.name
        with open(os.path.join(self.build, 'ctest.json'), 'w') as f:
            json.dump({'kind': 'ctestInfo', 'tests': ENTRIES}, f)
        with open(os.path.join(self.build, 'times.txt'), 'w') as f:
            for n, t in TIMES.items():
                f.write(f'{n} {t}\n')
        with open(os.path.join(self.build, 'test-dirs.txt'), 'w') as f:
            for n, d in DIRS.items():
                f.write(f'{n} {d}\n')

    def tearDown(self):
        self.tmp.cleanup()

    def measured(self, times):
        """A file of this machine's own times (the last runs' record)."""
        path = os.path.join(self.build, 'measured.txt')
        with open(path, 'w') as f:
            for n, t in times.items():
                f.write(f'{n} {t}\n')
        return path

    def plan(self, changed, runner='vm', budget=1000, jobs=2, times='times.txt', slow=False, measured=None):
        with open(os.path.join(self.build, 'changed.txt'), 'w') as f:
            f.write('\n'.join(changed) + '\n')
        r = subprocess.run([sys.executable, PLAN, self.build, '--runner', runner, '--jobs', str(jobs),
                            '--budget', str(budget), '--ctest-json', os.path.join(self.build, 'ctest.json'),
                            '--times', os.path.join(self.build, times),
                            '--measured', measured or self.measured({}),
                            '--changed', os.path.join(self.build, 'changed.txt')],
                           capture_output=True, text=True, check=True,
                           env=dict(os.environ, KD_TEST_SLOW='1' if slow else '0'))
        run, left = {}, {}
        with open(os.path.join(self.build, 'test-plan.txt')) as f:
            for line in f:
                kind, _, rest = line.strip().partition(' ')
                name, _, why = rest.partition(' ')
                if kind == 'run':
                    run[name] = why
                elif kind == 'left':
                    left[name] = why
        numbers = r.stdout.strip().split(',')[3:]
        with open(os.path.join(self.build, 'ctest.json')) as f:
            listed = json.load(f)['tests']
        names = [listed[int(n) - 1]['name'] for n in numbers]
        return run, left, names, r.stderr

    def test_cases(self):
        every = [e['name'] for e in ENTRIES if e['name'] != 'demo_scripts_tests']
        core = {'links_peer_start', 'feed_tests', 'ordermsg_tests', 'orders_send_tests'}
        # (what changed, runner, budget) -> (entries that run, reasons that must be given)
        cases = [
            # Where Wine runs directly everything runs, whatever the budget.
            ([], 'native', 10, set(every), {}),
            # Everything fits: everything runs.
            (['src/news/News.cpp'], 'vm', 100000, set(every), {}),
            # Tight: the core tier alone, though it takes longer (orders_send_tests alone is 400 s).
            ([], 'vm', 380, core, {'orders_send_tests': 'core tier', 'links_peer_start': 'core tier (no Wine)'}),
            # A touched entry that does not fit the budget (level2 alone is 900 s) is left, named
            # as touched, so that a change reaching every program still ends within CI's time.
            (['src/level2/Level2Window.cpp'], 'vm', 450, core | {'news_tests'},
             {'level2_tests': 'touched by the change, over the budget (900 s)'}),
            # Where it fits, the touched entry comes before cheaper ones the change left alone:
            # untouched, chart (700 s) would fit in its place.
            (['src/level2/Level2Window.cpp'], 'vm', 1000, core | {'level2_tests', 'news_tests', 'bidoffer_tests'},
             {'level2_tests': 'touched by the change', 'chart_window_tests': 'over the budget (700 s)'}),
            ([], 'vm', 1000, core | {'news_tests', 'bidoffer_tests', 'chart_window_tests'},
             {'level2_tests': 'over the budget (900 s)'}),
            # A folder's name as a prefix of another's is not a touch (src/news vs src/newsfeed).
            (['src/newsfeed/x.cpp', 'README.md'], 'vm', 380, core, {}),
            # Room left after the core tier: the cheapest entries first while the estimate holds.
            # Core is 492 s of work over two jobs, 400 s of it on the peer's lock: news (100)
            # fits, bidoffer (300) puts the peer's turns at 700 s, which fits 720 but not 650.
            ([], 'vm', 650, core | {'news_tests'}, {'news_tests': 'fits the budget',
                                                     'bidoffer_tests': 'over the budget (300 s)'}),
            ([], 'vm', 720, core | {'news_tests', 'bidoffer_tests'}, {'chart_window_tests': 'over the budget (700 s)'}),
            # A touch through a shared folder reaches every entry that has it.
            # (the peer's turns: 400 + 600 + 300 s; news and chart fit beside them, level2 not).
            (['tests/peers/kdpeer.py'], 'vm', 1400,
             core | {'portfolio_window_tests', 'bidoffer_tests', 'news_tests', 'chart_window_tests'},
             {'portfolio_window_tests': 'touched by the change', 'bidoffer_tests': 'touched by the change',
              'news_tests': 'fits the budget'}),
        ]
        for changed, runner, budget, want, reasons in cases:
            with self.subTest(changed=changed, runner=runner, budget=budget):
                run, left, names, err = self.plan(changed, runner, budget)
                self.assertEqual(set(run), want)
                self.assertEqual(set(names), want)
                # The slow tier is left on every runner unless asked for.
                self.assertEqual(left.pop('demo_scripts_tests'), 'slow tier (KD_TEST_SLOW=1 runs it)')
                self.assertEqual(set(left), set(every) - want)
                for name, why in reasons.items():
                    self.assertEqual({**run, **left}[name], why)
                # The run names what it left, every one of them.
                for name in list(left) + ['demo_scripts_tests']:
                    self.assertIn(name, err)
                self.assertEqual(bool(left), 'left for a runner where Wine runs directly' in err)

    def test_the_slow_tier_runs_when_asked_for(self):
        run, left, names, _ = self.plan([], 'native', 10, slow=True)
        self.assertIn('demo_scripts_tests', run)
        self.assertEqual(left, {})

    def test_a_machine_twice_as_fast_halves_every_estimate(self):
        # The probe (feed_tests) took half the table's time here: the same plan fits half the
        # budget, and every entry it leaves is named with half its time.
        run, left, _, _ = self.plan([], 'vm', 1000)
        half_run, half_left, _, err = self.plan([], 'vm', 500, measured=self.measured({'feed_tests': 30}))
        self.assertEqual(set(half_run), set(run))
        halve = lambda why: re.sub(r'\((\d+) s\)', lambda m: f'({int(m[1]) // 2} s)', why)  # noqa: E731
        self.assertEqual(half_left, {n: halve(why) for n, why in left.items()})
        self.assertEqual(half_left['level2_tests'], 'over the budget (450 s)')
        self.assertIn('reference times scaled by 0.50 (from 1 entries timed here)', err)
        with open(os.path.join(self.build, 'test-plan.txt')) as f:
            notes = [l for l in f if l.startswith('# estimate of every entry ')]
        # The Wine entries' 4090 s halved and the host entry's 2 s kept: 1023.5 s over two jobs,
        # but the last of the three on the peer (bidoffer, 150 s) waits for the one before it
        # (orders_send, 800 to 1000 s) while the other job has nothing left: 1150 s.
        self.assertEqual(notes, ['# estimate of every entry 1150 s\n'])

    def test_entries_that_share_a_lock_take_turns_in_the_estimate(self):
        loader = importlib.machinery.SourceFileLoader('test_plan', PLAN)
        module_spec = importlib.util.spec_from_loader('test_plan', loader)
        tp = importlib.util.module_from_spec(module_spec)
        loader.exec_module(tp)
        t = {'a': 300, 'b': 300, 'c': 300, 'd': 100, 'e': 100}
        one = {'a': ['peer'], 'b': ['peer'], 'c': ['peer']}
        # (names, locks, jobs) -> wall time
        cases = [
            # Three on one lock run one after another, however many jobs there are; the free
            # jobs take the others beside them.
            ('abcde', one, 4, 900),
            ('abc', one, 8, 900),
            # Without the lock, the sum over the jobs when they pack evenly ...
            ('abcde', {}, 4, 300),
            ('ab', {}, 2, 300),
            # ... and more when they cannot: three of 300 s on two jobs.
            ('abc', {}, 2, 600),
            # The slowest first: the two short ones beside the long ones, not after them.
            ('abde', {}, 2, 400),
        ]
        for names, locks, jobs, want in cases:
            with self.subTest(names=names, locks=locks, jobs=jobs):
                self.assertEqual(tp.estimate(list(names), t, locks, jobs), want)

    def test_a_lock_over_the_budget_leaves_its_entries_though_the_jobs_have_room(self):
        # Four jobs: the peer's turns (orders_send 400 s in the core tier, bidoffer 300 s,
        # portfolio 600 s) hold the run, whatever the other jobs could still take.
        run, left, _, _ = self.plan([], 'vm', 1000, jobs=4)
        self.assertEqual(run['bidoffer_tests'], 'fits the budget')
        self.assertEqual(left['portfolio_window_tests'], 'over the budget (600 s)')
        self.assertEqual(run['level2_tests'], 'fits the budget')
        self.assertEqual(run['chart_window_tests'], 'fits the budget')

    def test_a_peer_of_its_own_starts_only_with_its_entry(self):
        # chart_window_tests needs a peer of its own (start and stop, 50 s each): they run with
        # it and count in the estimate, and stay out with it, unnamed among the tests left.
        entries = [dict(e) for e in ENTRIES]
        chart = next(e for e in entries if e['name'] == 'chart_window_tests')
        chart['properties'] = chart['properties'] + [{'name': 'FIXTURES_REQUIRED', 'value': ['chartpeer']}]
        entries.append({'name': 'chart_peer_start', 'command': ['/usr/bin/python3', 'p.py'],
                        'properties': [{'name': 'FIXTURES_SETUP', 'value': ['chartpeer']}]})
        entries.append({'name': 'chart_peer_stop', 'command': ['/usr/bin/python3', 'p.py'],
                        'properties': [{'name': 'FIXTURES_CLEANUP', 'value': ['chartpeer']}]})
        with open(os.path.join(self.build, 'ctest.json'), 'w') as f:
            json.dump({'kind': 'ctestInfo', 'tests': entries}, f)
        with open(os.path.join(self.build, 'times.txt'), 'a') as f:
            f.write('chart_peer_start 50\nchart_peer_stop 50\n')
        # Budget 800: core, news, bidoffer (700 s); chart alone would fit beside the peer's turns
        # (750 s), with its own peer's start and stop not.
        run, left, _, err = self.plan([], 'vm', 800)
        self.assertEqual(left['chart_window_tests'], 'over the budget (700 s)')
        self.assertEqual(left['chart_peer_start'], 'a fixture of entries left out')
        self.assertNotIn('chart_peer_start', err)
        # 900: chart fits, its peer with it, and the estimate counts the peer.
        run, left, _, _ = self.plan([], 'vm', 900)
        self.assertEqual(run['chart_window_tests'], 'fits the budget')
        self.assertEqual(run['chart_peer_start'], 'a fixture of entries that run')
        self.assertEqual(run['chart_peer_stop'], 'a fixture of entries that run')
        with open(os.path.join(self.build, 'test-plan.txt')) as f:
            got = next(l for l in f if l.startswith('# estimate of this run'))
        self.assertEqual(got, '# estimate of this run 850 s\n')

    def test_measured_times_win_over_scaled_ones(self):
        # This machine timed level2 at 50 s and bidoffer at 550 s: 600 s against the table's
        # 1200 s scales the others by half (chart 350 s), but those two keep their own times.
        mine = self.measured({'level2_tests': 50, 'bidoffer_tests': 550})
        run, left, _, _ = self.plan([], 'vm', 340, measured=mine)
        self.assertEqual(run['level2_tests'], 'fits the budget')
        self.assertEqual(left['bidoffer_tests'], 'over the budget (550 s)')
        self.assertEqual(left['chart_window_tests'], 'over the budget (350 s)')

    def test_the_probe_names_windowless_entries_until_the_machine_has_times(self):
        def probe(measured):
            return subprocess.run([sys.executable, PLAN, self.build, '--runner', 'vm', '--probe',
                                   '--ctest-json', os.path.join(self.build, 'ctest.json'),
                                   '--times', os.path.join(self.build, 'times.txt'),
                                   '--measured', self.measured(measured)],
                                  capture_output=True, text=True, check=True).stdout.strip()
        # The two cheapest "shared" entries: their times hold no session start of their own.
        self.assertEqual(probe({}), 'ordermsg_tests|feed_tests')
        # A host entry's time says nothing of the machine's pace.
        self.assertEqual(probe({'links_peer_start': 2}), 'ordermsg_tests|feed_tests')
        self.assertEqual(probe({'news_tests': 80}), '')

    def test_never_timed_entries_count_as_the_median(self):
        with open(os.path.join(self.build, 'few.txt'), 'w') as f:
            f.write('feed_tests 10\nordermsg_tests 20\norders_send_tests 30\n')
        # The other six count 20 s each: 10+20+30+6*20 = 180 s of work, 90 s over two jobs.
        run, left, _, _ = self.plan([], 'vm', 100, times='few.txt')
        self.assertEqual(list(left), ['demo_scripts_tests'])
        run, left, _, _ = self.plan([], 'vm', 70, times='few.txt')
        self.assertGreater(len(left), 1)

    def test_record_keeps_times_and_the_table_shows_what_was_left(self):
        log = os.path.join(self.build, 'ctest-last.log')
        with open(log, 'w') as f:
            f.write(' 1/3 Test #2: feed_tests .......................   Passed   61.50 sec\n'
                    ' 2/3 Test #5: level2_tests ***Failed  800.25 sec\n'
                    ' 3/3 Test #9: bidoffer_tests ...................***Timeout 3000.02 sec\n')
        cache = os.path.join(self.build, 'cache')
        env = dict(os.environ, KALDERON_CACHE=cache)
        with open(os.path.join(self.build, 'test-times-vm.txt'), 'w') as f:
            f.write('bidoffer_tests 300.0\nnews_tests 100.0\n')
        subprocess.run([sys.executable, PLAN, self.build, '--runner', 'vm', '--record', log], env=env, check=True)
        for path in (os.path.join(self.build, 'test-times-vm.txt'), os.path.join(cache, 'test-times-vm.txt')):
            with open(path) as f:
                got = dict(l.split() for l in f)
            self.assertEqual(got['feed_tests'], '61.5')
            self.assertEqual(got['level2_tests'], '800.2')
            # A time-out tells nothing of an entry's time: the last one stays.
            self.assertEqual(got.get('bidoffer_tests'), '300.0' if path.startswith(self.build + '/test') else None)
        self.plan([], 'vm', 380)
        out = subprocess.run([sys.executable, CI_TIMES, log, 'tests=900'], capture_output=True,
                             text=True, check=True).stdout
        self.assertIn('runner vm', out)
        self.assertIn('left out (7):', out)
        self.assertRegex(out, r'chart_window_tests\s+over the budget \(700 s\)')


if __name__ == '__main__':
    unittest.main()
