#!/usr/bin/env python3
"""Reference values of the technical studies, computed independently of the engine.

Writes a C++ include with a fixed set of about 40 daily bars and, for a table of study requests,
the expected second, main and third lines, the header element and the return value. Standard
library only; struct gives the 32-bit roundings. Windows are summed afresh at every position
rather than as running sums, so that an indexing slip in the engine's running sums shows.
"""
import datetime
import math
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


MISSING = struct.unpack('<f', bytes.fromhex('ffff7fff'))[0]
THIRD = f32(0.33333334)
HUNDREDTH = f32(0.0099999998)


def is_m(x):
    return x == MISSING


# ---------------------------------------------------------------- the bars

def make_bars():
    day0 = (datetime.date(2026, 1, 5) - datetime.date(1900, 1, 1)).days + 693962
    days = []
    d = day0
    while len(days) < 40:
        wd = (d - 693962 + 1) % 7
        holiday = d == day0 + 14  # a Monday without trading
        if wd not in (0, 6) and not holiday:
            days.append(d)
        d += 1
    steps = [1.25, 0.5, -0.75, 0.0, 2.0, -1.5, 0.25, 0.75, -2.25, 1.0,
             0.5, 0.5, -0.25, -1.0, 3.0, -0.5, 0.0, 1.5, -1.75, 0.25]
    bars = []
    close = 50.0
    seed = 7
    for i, day in enumerate(days):
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        open_ = close + ((seed >> 8) % 9 - 4) / 16.0
        close = close + steps[i % len(steps)] * (1 if i < 24 else -1)
        high = max(open_, close) + ((seed >> 12) % 5) / 8.0
        low = min(open_, close) - ((seed >> 16) % 5) / 8.0
        vol = 1000.0 + ((seed >> 4) % 37) * 250.0
        if i == 9:
            vol = 0.0  # no trading volume
        if i == 14:
            open_ = high = low = close  # one price all day
        bars.append([day, 0, open_, high, low, close, vol, 0.0])
    return bars


# ---------------------------------------------------------------- routines

def sma(x, n, p, skip):
    out = [None] * n
    for i in range(n):
        if i < skip + p - 1:
            out[i] = MISSING
        else:
            out[i] = f32(sum(x[i - p + 1:i + 1]) / p)
    return out


def ema(x, n, p, skip):
    out = [MISSING] * n
    if skip >= n:
        return out
    a = 0.0 if p == -1 else 2.0 / (p + 1)
    c = f32(1.0 - a)
    v = x[skip]
    out[skip] = x[skip]
    for i in range(skip + 1, n):
        v = a * x[i] + c * v
        out[i] = f32(v)
    return out


def smoothed(x, n, p, skip):
    out = [MISSING] * n
    first = skip + p - 1
    if first >= n:
        return out
    v = f32(sum(x[skip:skip + p]) / p)
    out[first] = v
    for i in range(first + 1, n):
        v = f32(((p - 1) * v + x[i]) / p)
        out[i] = v
    return out


def weighted(x, n, p, skip):
    out = [MISSING] * n
    div = p * (p + 1) / 2
    for i in range(skip + p - 1, n):
        out[i] = f32(sum((j + 1) * x[i - p + 1 + j] for j in range(p)) / div)
    return out


def centred(x, n, p, skip):
    out = [MISSING] * n
    r = f32(1.0 / p)
    for end in range(skip + p - 1, n):
        out[end - p // 2] = f32(sum(x[end - p + 1:end + 1]) * r)
    for i in range(max(n - p // 2, 0), n):
        out[i] = MISSING
    return out


def ma(kind, x, n, p, skip, target):
    f = {0: sma, 1: ema, 2: smoothed, 3: weighted, 4: centred}.get(kind)
    if f is None:
        return target
    return f(x, n, p, skip)


def stdev(x, n, p, ref, factor):
    out = [MISSING] * n
    r = f32(math.sqrt(1.0 / p))
    for i in range(p, n):
        lo = 0 if i == p else i - p + 1
        s = sum((ref[i] - v) ** 2 for v in x[lo:lo + p])
        out[i] = f32(math.sqrt(s) * factor * r) if factor else 0.0
    return out


def fit(y):
    p = len(y)
    sx = sum(range(1, p + 1))
    sxx = sum(k * k for k in range(1, p + 1))
    sy = sum(y)
    sxy = sum((k + 1) * v for k, v in enumerate(y))
    div = p * sxx - sx * sx
    b = (p * sxy - sx * sy) / div if div else 0.0
    return (sy - b * sx) / p, b


def regression_ends(x, n, p):
    out = [MISSING] * n
    a, b = fit(x[n - p:n])
    out[n - p] = f32(a + b)
    out[n - 1] = f32(a + b * p)
    return out


def moving_regression(x, n, p):
    out = [MISSING] * n
    for s in range(0, n - p + 1):
        a, b = fit(x[s:s + p])
        out[s + p - 1] = f32(a + b * p)
    return out


def window_hl(h, l, i, p):
    return max([0.0] + h[i - p + 1:i + 1]), min(l[i - p + 1:i + 1])


def stoch(kind, c, h, l, n, p):
    out = [MISSING] * n
    for i in range(p - 1, n):
        hh, ll = window_hl(h, l, i, p)
        if hh == ll:
            out[i] = 0.0
        elif kind == 'fast':
            out[i] = f32((c[i] - ll) / (hh - ll) * 100)
        elif kind == 'slow':
            out[i] = f32(abs(math.trunc((ll - c[i]) / (hh - ll) * 100)))
        else:
            out[i] = f32((ll - c[i]) / (hh - ll) * -100 - 100)
    return out


def rsi(x, n, p):
    out = [MISSING] * n
    if n <= p:
        return out
    ch = [x[i] - x[i - 1] for i in range(1, p + 1)]
    r = f32(1.0 / p)
    g = sum(d for d in ch if d > 0) * r
    lo = sum(-d for d in ch if d < 0) * r

    def val(g, lo):
        if lo == 0:
            return 50.0 if g == 0 else 100.0
        return f32(100 - 100 / (g / lo + 1))
    out[p] = val(g, lo)
    for i in range(p + 1, n):
        d = x[i] - x[i - 1]
        if d > 0:
            g, lo = (d + (p - 1) * g) / p, (p - 1) * lo / p
        elif d < 0:
            g, lo = (p - 1) * g / p, (-d + (p - 1) * lo) / p
        out[i] = val(g, lo)
    return out


def dm(h, l, c, n, p):
    """[(i, +DI, -DI)] from bar p on."""
    res = []
    s_tr = s_p = s_m = 0.0
    for i in range(1, n):
        tr = max(abs(h[i] - l[i]), abs(h[i] - c[i - 1]), abs(l[i] - c[i - 1]))
        up, down = h[i] - h[i - 1], l[i - 1] - l[i]
        pl = mi = 0.0
        if h[i] > h[i - 1] and l[i] < l[i - 1]:
            if up > down:
                pl = up
            else:
                mi = down
        elif h[i] > h[i - 1]:
            pl = up
        elif l[i] < l[i - 1]:
            mi = down
        if i < p:
            s_tr += tr
            s_p += pl
            s_m += mi
            continue
        s_tr = s_tr - s_tr / p + tr
        s_p = s_p - s_p / p + pl
        s_m = s_m - s_m / p + mi
        res.append((i, s_p / s_tr * 10000 if s_tr else 0.0, s_m / s_tr * 10000 if s_tr else 0.0))
    return res


def adx(dx, n, p):
    out = [MISSING] * n
    if p - 1 >= n:
        return out
    v = f32(sum(dx[0:p]) / p)
    out[p - 1] = v
    for i in range(p, n):
        v = f32((v * (p - 1) + dx[i]) / p)
        out[i] = v
    return out


def sar(h, l, n, s):
    out = [MISSING] * (n + 1)
    eh = max([0.0] + h[0:3])
    el = min(l[0:3])
    af, st, long_ = s, el, True
    out[3] = f32(el)
    for i in range(3, n):
        if h[i] > eh:
            eh = h[i]
            if long_:
                af += s
        if l[i] < el:
            el = l[i]
            if not long_:
                af += s
        move = True
        if long_ and st > l[i]:
            long_, af, st, eh, el = False, s, eh, 0.0, l[i]
        elif not long_ and st < h[i]:
            long_, af, st, eh, el = True, s, el, h[i], MISSING
            move = False
        if move:
            if long_ and el != 0:
                st += af * 0.01 * (eh - st)
            elif not long_ and eh != 0:
                st += af * 0.01 * (el - st)
            if el == 0:
                el = MISSING
        out[i + 1] = f32(st)
    return out


def zigzag(x, n, t):
    t = f32(t * 0.01)
    out = [MISSING] * n
    piv, pos, d = x[0], 0, 0
    for i in range(1, n):
        if (d > 0 and x[i] > piv) or (d < 0 and x[i] < piv):
            out[pos] = MISSING
            out[i], piv, pos = x[i], x[i], i
        elif piv > 0 and abs((x[i] - piv) / piv) > t:
            d = 1 if x[i] > piv else -1
            out[i], piv, pos = x[i], x[i], i
        else:
            out[i] = MISSING
    out[n - 1] = x[n - 1]
    out[0] = x[0]
    return out


def volume_index(pos, c, v, n):
    out = [MISSING] * n
    idx = 1000.0
    for i in range(1, n):
        if ((v[i] > v[i - 1]) if pos else (v[i] < v[i - 1])) and c[i - 1] != 0:
            idx = f32(idx * (1 + (c[i] - c[i - 1]) / c[i - 1]))
        out[i] = idx
    return out


def diff(a, b):
    return [MISSING if is_m(x) or is_m(y) else f32(x - y) for x, y in zip(a, b)]


def accum_dist(c, h, l, v, n):
    out, t = [], 0.0
    for i in range(n):
        if v[i] != 0 and h[i] != l[i] and c[i] != l[i] + (h[i] - l[i]) * 0.5:
            t += v[i] * ((c[i] - l[i]) - (h[i] - c[i])) / (h[i] - l[i])
        out.append(f32(t))
    return out


# ---------------------------------------------------------------- the studies

def study(bars, n, num, p1, p2, p3, kind, field):
    """-> (lines [second, main, third] of n + 1 positions (bar positions and one past), header,
    return value). None in a line: not written (stays 0)."""
    col = lambda k: [b[2 + k] for b in bars[:n]]
    o, h, l, c, v = col(0), col(1), col(2), col(3), col(4)
    x = col(field)
    M = [None] * (n + 1)
    S = [None] * (n + 1)
    T = [None] * (n + 1)
    hdr = [0.0, 0.0]
    ret = 0.0
    miss = lambda: [MISSING] * n + [None]

    def put(line, vals):
        for i, val in enumerate(vals):
            line[i] = val

    if num == 0:
        if n < p1 or p1 < 1:
            put(M, miss())
        else:
            put(M, ma(kind, x, n, p1, 0, [None] * n))
    elif num == 1:
        put(M, [MISSING if q == 0 else q for q in v])
        put(S, [MISSING] * n)
    elif num == 2:
        t, prev, res = 0.0, 0.0, []
        for i in range(n):
            if c[i] > prev:
                t = f32(t + v[i])
            elif c[i] < prev:
                t = f32(t - v[i])
            res.append(t)
            prev = c[i]
        put(M, res)
    elif num == 3:
        put(M, rsi(c, n, p1))
    elif num == 4:
        put(M, [MISSING] * p1 + [f32((c[i] - c[i - p1]) / c[i - p1] * 100) for i in range(p1, n)])
    elif num == 5:
        k = stoch('fast', c, h, l, n, p1)
        put(M, k)
        put(S, ma(kind, k, n, p2, p1, [None] * n))
        hdr = [10000.0, 0.0]
    elif num == 6:
        raw = stoch('slow', c, h, l, n, p1)
        m = ma(kind, raw, n, 3, p1, raw)
        put(M, m)
        put(S, ma(kind, m, n, p2, p1 + 3, raw))
    elif num == 7:
        put(M, stoch('will', c, h, l, n, p1))
        hdr = [10000.0, 0.0]
    elif num == 8:
        ad = accum_dist(c, h, l, v, n)
        put(M, ad)
        put(S, ma(kind, ad, n, 3, p1, [None] * n) if 1 <= p1 < n else [MISSING] * n)
    elif num in (9, 11):
        dx, df = [0.0] * n, [0.0] * n
        for i, pd, md in dm(h, l, c, n, p1):
            s = pd + md
            dx[i] = f32(abs((pd - md) / s) * 10000 * HUNDREDTH) if s else 0.0
            df[i] = f32((pd - md) * HUNDREDTH)
        put(S, dx)
        put(M, adx(dx, n, p1) if num == 9 else df)
    elif num == 10:
        pl, mi = [MISSING] * n, [MISSING] * n
        for i, pd, md in dm(h, l, c, n, p1):
            pl[i], mi[i] = f32(pd * HUNDREDTH), f32(md * HUNDREDTH)
        put(M, pl)
        put(S, mi)
    elif num in (12, 60, 61):
        put(M, [MISSING] * p1 + [f32(x[i] / x[i - p1] * 1000 - 1000) for i in range(p1, n)])
    elif num in (13, 58, 59):
        s = ma(kind, x, n, p2, max(p1 - p2, 0), [None] * n)
        m = ma(kind, x, n, p1, max(p2 - p1, 0), [None] * n)
        put(S, s)
        put(M, [f32(a - b) for a, b in zip(m, s)])
    elif num == 14:
        put(M, sar(h, l, n, p1))
    elif num == 16:
        r = [0.0] + [f32((c[i] - c[i - 1]) / c[i - 1] * 10000) for i in range(1, n)]
        means = [MISSING] * n
        vol = [MISSING] * n
        f = f32(math.sqrt(1.0 / (p1 - 1))) if p1 > 1 else 0.0
        for i in range(p1, n):
            means[i] = f32(sum(r[i - p1 + 1:i + 1]) / p1)
            s = sum((q - means[i]) ** 2 for q in r[i - p1 + 1:i + 1])
            vol[i] = f32(math.sqrt(s) * math.sqrt(252) * 0.01 / 1 * f)
        put(S, r)
        put(M, vol)
        ret = vol[n - 1]
    elif num == 17:
        s = sma(x, n, p1, 0)
        put(S, s)
        put(M, stdev(x, n, p1, s, p2))
    elif num == 18:
        e1, e2 = ema(x, n, p1, 0), ema(x, n, p2, 0)
        m = [f32(a - b) for a, b in zip(e2, e1)]
        s = ema(m, n, p3, 0)
        put(M, m)
        put(S, s)
        put(T, diff(m, s))
    elif num == 19:
        avg = sma(x, n, p1, 0)
        sd = stdev(x, n, p1, [0.0] + avg, 1)
        up, lo = list(avg), list(avg)
        for i in range(p1, n):
            for _ in range(p2):
                up[i] = f32(up[i] + sd[i])
            for _ in range(p3):
                lo[i] = f32(lo[i] - sd[i])
        for i in range(p1):
            up[i] = lo[i] = MISSING
        put(S, up)
        put(T, lo)
        put(M, sma(x, n, p1, 1))
    elif num == 20:
        m = ma(kind, x, n, p1, 0, [None] * n)
        put(M, m)
        for line, w in ((S, f32(p2 / 100)), (T, f32(-p3 / 100))):
            put(line, [MISSING if i < p1 - 1 else f32(m[i] + w * m[i]) for i in range(n)])
    elif num in (22, 27, 28):
        idx = volume_index(num == 28, c, v, n)
        put(M, idx)
        put(S, ma(kind, idx, n, p2, 1, [None] * n))
    elif num == 23:
        avg = sma(x, n, p1, 0)
        first = p1 + p1 // 2
        put(M, [MISSING if i < first else f32(x[i] - avg[i - p1 // 2 - 1]) for i in range(n)])
        put(S, avg)
    elif num in (24, 34):
        avg = sma(x, n, p1, 0)
        sd = stdev(x, n, p1, [0.0] + avg, 1)
        if num == 24:
            m = regression_ends(x, n, p1)
            s, t = [MISSING] * n, [MISSING] * n
            for e in (n - p1, n - 1):
                s[e] = f32(m[e] + p2 * sd[n - 1])
                t[e] = f32(m[e] - p3 * sd[n - 1])
        else:
            m = moving_regression(x, n, p1)
            s, t = [MISSING] * n, [MISSING] * n
            for i in range(p1, n):
                s[i] = f32(m[i] + p2 * sd[i])
                t[i] = f32(m[i] - p3 * sd[i])
            for i in range(p1):
                m[i] = MISSING
        put(M, m)
        put(S, s)
        put(T, t)
        ret = sd[n - 1]
    elif num == 25:
        e1 = ema(x, n, p1, 0)
        e2 = ema(e1, n, p1, p1)
        e3 = ema(e2, n, p1, 2 * p1)
        ref = e3[3 * p1]
        pct = [MISSING] * (3 * p1) + [f32((q - ref) / ref * 100) for q in e3[3 * p1:]]
        put(M, pct)
        put(S, ma(kind, pct, n, p2, 3 * p1, [None] * n))
    elif num == 26:
        ad = accum_dist(c, h, l, v, n)
        t, s = ema(ad, n, 10, 0), ema(ad, n, 3, 0)
        put(T, t)
        put(S, s)
        put(M, [f32(a - b) for a, b in zip(s, t)])
    elif num == 29:
        t, res = 0.0, [MISSING]
        for i in range(1, n):
            t += (c[i] - c[i - 1]) / c[i - 1] * v[i] * 10
            res.append(f32(t))
        put(M, res)
    elif num == 30:
        put(M, zigzag(c, n, p1))
    elif num == 31:
        tp = [f32((h[i] + l[i] + x[i]) * THIRD) for i in range(n)]
        m = sma(tp, n, p1, 0)
        rg = sma([f32(h[i] - l[i]) for i in range(n)], n, p1, 0)
        put(M, m)
        put(S, [MISSING if is_m(a) or is_m(b) else f32(a + b) for a, b in zip(m, rg)])
        put(T, diff(m, rg))
    elif num in (32, 33, 39, 40):
        days = {}
        for i in range(n):
            days.setdefault(bars[i][0], []).append(i)
        order = sorted(days)
        pv = {}
        for k in range(1, len(order)):
            idx = days[order[k - 1]]
            hh = max(h[i] for i in idx)
            ll = min(l[i] for i in idx)
            p = f32((hh + ll + c[idx[-1]]) * THIRD)
            pv[order[k]] = (p, 2 * p - ll, p + (hh - ll), 2 * p - hh, p - (hh - ll))
        last = bars[n - 1][0]
        for i in range(n):
            d = bars[i][0]
            if (num in (32, 33) and d != last) or d not in pv:
                vals = (MISSING,) * 5
            else:
                vals = pv[d]
            p, r1, r2, s1, s2 = (q if is_m(q) else f32(q) for q in vals)
            if num == 32 or num == 39:
                S[i], M[i], T[i] = r1, p, r2
            elif num == 33:
                S[i], M[i] = s2, s1
            else:
                S[i], M[i] = s1, s2
    elif num in (35, 66):
        hh = max(h[n - p1:n])
        ll = min(l[n - p1:n])
        for i in range(n):
            M[i] = MISSING
            if num == 35:
                S[i] = T[i] = MISSING
        for e in (n - p1, n - 1):
            if num == 35:
                M[e] = f32(ll + (hh - ll) * 0.5)
                S[e] = f32(ll + p2 * 0.01 * (hh - ll))
                T[e] = f32(ll + p3 * 0.01 * (hh - ll))
            else:
                M[e] = f32(ll + p2 * 0.01 * (hh - ll))
        ret = hh
    elif num == 36:
        s = ma(kind, x, n, p1, 0, [None] * n)
        m = diff(x, s)
        for i in range(1, n):
            if not is_m(s[i]):
                m[i] = 0.0 if s[i] == 0 else f32(m[i] / s[i])
        for i in range(n):
            if i < p1 - 1:
                m[i] = MISSING
            elif not is_m(m[i]):
                m[i] = f32(m[i] * 100)
        put(S, s)
        put(M, m)
    elif num == 37:
        ro, rc = moving_regression(o, n, p1), moving_regression(c, n, p2)
        sig = diff(rc, ro)
        out = list(ro)
        i = 0
        while i < n and (is_m(sig[i]) or is_m(out[i])):
            out[i] = MISSING
            i += 1
        prev = 0.0 if i == 0 else sig[i]
        se = le = bank = 0.0
        for j in range(i, n):
            s = sig[j]
            dn, up = prev > 0 and s < 0, prev < 0 and s > 0
            if se == 0 and dn:
                se = c[j]
            if se:
                out[j] = f32(se - c[j] + bank)
            if se and up:
                bank += se - c[j]
                se = 0.0
            if le == 0 and up:
                le = c[j]
            if le:
                out[j] = f32(c[j] - le + bank)
            if le and dn:
                bank += c[j] - le
                le = 0.0
            if se == 0 and le == 0:
                out[j] = MISSING
            prev = s
        put(M, sig)
        put(S, out)
        put(T, rc)
    elif num in (38, 54):
        put(M, moving_regression(x, n, p1))
    elif num == 44:
        k = 4 if p1 in (0, 18) else p1
        avg = sma(v, n, min(n, 50), 0)
        clip = 0.0
        for a in avg:
            if not is_m(a) and f32(k * a) > clip:
                clip = f32(k * a)
        put(T, avg)
        put(S, [MISSING] * n)
        put(M, [clip if q > clip else (MISSING if q == 0 else q) for q in v])
        ret = clip
    elif num == 45:
        tp = [f32((h[i] + l[i] + c[i]) * THIRD) for i in range(n)]
        res = [MISSING] * n
        for i in range(p1 - 1, n):
            m = f32(sum(tp[i - p1 + 1:i + 1]) / p1)
            d = sum(abs(m - q) for q in tp[i - p1 + 1:i + 1]) * 0.015 / p1
            res[i] = f32((tp[i] - m) / d) if d else 0.0
        put(M, res)
    elif num in (50, 51):
        f = max if num == 50 else min
        res = [0.0] * (n - p1)
        for j in range(n - p1, n):
            res.append(f(x[n - p1:j + 1]))
        res.append(res[-1])
        put(M, res)
        ret = res[-1]
    elif num == 64:
        put(M, x)
    elif num == 65:
        put(M, regression_ends(x, n, p1))
    elif num in (15, 57, 67):
        put(M, miss())
        put(S, miss())
        put(T, miss())
    else:
        put(M, miss())
    return [S, M, T], hdr, ret


CASES = [
    # study, P1, P2, P3, kind, price field
    (0, 10, 0, 0, 0, 3), (0, 10, 0, 0, 1, 3), (0, 10, 0, 0, 2, 3), (0, 10, 0, 0, 3, 3), (0, 10, 0, 0, 4, 3),
    (0, 7, 0, 0, 4, 0), (0, 1, 0, 0, 1, 0), (1, 0, 0, 0, 0, 3), (2, 0, 0, 0, 0, 3), (3, 14, 0, 0, 0, 3),
    (4, 10, 0, 0, 0, 3), (5, 14, 3, 0, 0, 3), (5, 9, 3, 0, 1, 3), (6, 14, 3, 0, 0, 3), (7, 14, 0, 0, 0, 3),
    (8, 5, 0, 0, 1, 3), (9, 14, 0, 0, 0, 3), (10, 14, 0, 0, 0, 3), (11, 14, 0, 0, 0, 3), (12, 10, 0, 0, 0, 3),
    (12, 5, 0, 0, 0, 0), (60, 3, 0, 0, 0, 1), (13, 5, 10, 0, 0, 3), (58, 10, 4, 0, 1, 0), (14, 2, 0, 0, 0, 3),
    (16, 10, 0, 0, 0, 3), (17, 20, 2, 0, 0, 3), (17, 5, 1, 0, 0, 0), (18, 12, 26, 9, 0, 3),
    (19, 20, 2, 2, 0, 3), (19, 10, 1, 3, 0, 0), (20, 10, 3, 3, 0, 3), (20, 5, 2, 4, 3, 0), (22, 5, 10, 0, 0, 3),
    (23, 20, 0, 0, 0, 3), (24, 20, 2, 2, 0, 3), (25, 5, 3, 0, 0, 3), (26, 0, 0, 0, 0, 3), (27, 0, 10, 0, 0, 3),
    (28, 0, 10, 0, 2, 3), (29, 0, 0, 0, 0, 3), (30, 5, 0, 0, 0, 3), (31, 10, 0, 0, 0, 3), (32, 2, 0, 0, 0, 3),
    (33, 2, 0, 0, 0, 3), (34, 20, 2, 2, 0, 3), (35, 20, 38, 62, 0, 3), (36, 10, 0, 0, 0, 3),
    (36, 5, 0, 0, 1, 0), (37, 5, 8, 0, 0, 3), (38, 10, 0, 0, 0, 3), (54, 6, 0, 0, 0, 0), (39, 2, 0, 0, 0, 3),
    (40, 2, 0, 0, 0, 3), (44, 4, 0, 0, 0, 3), (44, 18, 0, 0, 0, 3), (44, 1, 0, 0, 0, 3), (45, 14, 0, 0, 0, 3),
    (50, 10, 0, 0, 0, 3), (51, 10, 0, 0, 0, 1), (64, 0, 0, 0, 0, 3), (64, 0, 0, 0, 0, 0), (65, 10, 0, 0, 0, 3),
    (66, 20, 38, 0, 0, 3), (15, 0, 0, 0, 0, 3), (57, 0, 0, 0, 0, 3), (67, 0, 0, 0, 0, 3), (41, 0, 0, 0, 0, 3),
]


def cfloat(x):
    if x is None:
        return 'kNotWritten'
    if is_m(x):
        return 'kMiss'
    return repr(float(f32(x))) + 'f' if f32(x) == f32(x) else 'NAN'


def main():
    bars = make_bars()
    n = len(bars)
    lines = ['// Generated by study_reference.py: the reference values of the study table.', '']
    lines.append('static const RefBar kRefBars[%d] = {' % n)
    for b in bars:
        lines.append('    {%du, %s, %s, %s, %s, %s},' % (b[0], *(repr(float(q)) + 'f' for q in b[2:7])))
    lines.append('};')
    lines.append('static const RefCase kRefCases[] = {')
    vals = []
    for k, (num, p1, p2, p3, kind, field) in enumerate(CASES):
        ln, hdr, ret = study(bars, n, num, p1, p2, p3, kind, field)
        lines.append('    {%d, %d, %d, %d, %d, %d, %s, %s, %s, %d},' % (
            num, p1, p2, p3, kind, field, cfloat(hdr[1]), cfloat(hdr[0]), cfloat(ret), k))
        for line in ln:
            vals.append('    ' + ', '.join(cfloat(q) for q in line) + ',')
    lines.append('};')
    lines.append('static const float kRefLines[][%d] = {' % (n + 1))
    lines += ['    {' + v.strip().rstrip(',') + '},' for v in vals]
    lines.append('};')
    with open(sys.argv[1], 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
