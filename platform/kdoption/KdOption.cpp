// KdOption.dll: our option analytics engine (see KdOption.h).
#include "kdoption.h"

#include "options/OptionModel.h"

#include <windows.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <new>
#include <string>
#include <vector>

#ifndef KDOPTION_INTERFACE_VERSION
#define KDOPTION_INTERFACE_VERSION "1.001 02/18/2011"
#endif

namespace {

const unsigned kBlockMagic = 0x4B444F50u;
int s_nBlocksAlive;
bool s_bTraces;
KdOptionLogFn s_pfnLog;

// A loaded data text: the values of the keys it names, and the text itself.
struct Block {
    unsigned nMagic;
    int nKind;
    bool bRate, bDividend, bDivDays, bVol, bToday;
    double dRate, dDividend, dVol;
    int nDivDays, nToday;
    std::string text;
};

const Block* AsBlock(const void* p)
{
    const Block* b = static_cast<const Block*>(p);
    return b && b->nMagic == kBlockMagic ? b : nullptr;
}

// A YYYYMMDD date of the years 1900 to 9999 with a month 1 to 12 and a day 1 to 31.
bool IsCalendarDate(double d)
{
    if (!(d >= 19000101 && d <= 99991231) || d != (int)d) return false;
    int n = (int)d, m = n / 100 % 100, day = n % 100;
    return m >= 1 && m <= 12 && day >= 1 && day <= 31;
}

// "key=value" pairs separated by ';' or line ends; unknown keys, malformed pairs and values out of
// their key's range are skipped.
Block* ParseBlock(int nKind, const char* pszText)
{
    Block* b = new Block();
    b->nMagic = kBlockMagic;
    b->nKind = nKind;
    b->text = pszText;
    const char* p = pszText;
    while (*p) {
        size_t n = strcspn(p, ";\r\n");
        std::string pair(p, n);
        p += n;
        if (*p) p++;
        size_t eq = pair.find('=');
        if (eq == std::string::npos) continue;
        std::string key = pair.substr(0, eq);
        while (!key.empty() && key[0] == ' ') key.erase(0, 1);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        const char* v = pair.c_str() + eq + 1;
        char* end = nullptr;
        double d = strtod(v, &end);
        if (end == v || !isfinite(d)) continue;
        // A rate is a yearly fraction and a dividend an amount: values no market has are skipped
        // (a rate of -828 made every discount factor overflow).
        if (key == "rate" && d > -1 && d < 1) b->bRate = true, b->dRate = d;
        else if (key == "dividend" && d >= 0 && d < 1e6) b->bDividend = true, b->dDividend = d;
        else if (key == "divdays" && d >= 0 && d < 100000) b->bDivDays = true, b->nDivDays = (int)d;
        else if (key == "vol" && d > 0 && d < 1000) b->bVol = true, b->dVol = d;
        else if (key == "today" && IsCalendarDate(d)) b->bToday = true, b->nToday = (int)d;
    }
    s_nBlocksAlive++;
    return b;
}

// Days since a fixed epoch of a YYYYMMDD date (civil calendar).
int DayNumber(int ymd)
{
    int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
    if (m < 1 || m > 12) return 0;
    if (m <= 2) y--;
    int era = y / 400, yoe = y - era * 400;
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

int Today()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

struct Option {
    int nExpiration;
    double dStrike, dCallBid, dCallAsk, dPutBid, dPutAsk;
    double r[17];
};

// The parameters in force: the global block, overridden by the symbol's blocks.
struct Params {
    double dRate = 0, dDividend = 0, dVol = 30;
    int nDivDays = -1, nToday = 0;
    void Take(const Block* b)
    {
        if (!b) return;
        if (b->bRate) dRate = b->dRate;
        if (b->bDividend) dDividend = b->dDividend;
        if (b->bDivDays) nDivDays = b->nDivDays;
        if (b->bVol) dVol = b->dVol;
        if (b->bToday) nToday = b->nToday;
    }
};

// Least squares of y over 1, x, x^2 (fewer terms with fewer distinct points).
void FitQuadratic(const std::vector<double>& xs, const std::vector<double>& ys, double c[3])
{
    c[0] = c[1] = c[2] = 0;
    size_t n = xs.size();
    if (!n) return;
    int terms = n >= 3 ? 3 : (int)n;
    for (; terms > 0; terms--) {
        double a[3][4] = {};
        for (size_t i = 0; i < n; i++) {
            double p[3] = {1, xs[i], xs[i] * xs[i]};
            for (int j = 0; j < terms; j++) {
                for (int k = 0; k < terms; k++) a[j][k] += p[j] * p[k];
                a[j][3] += p[j] * ys[i];
            }
        }
        // Gaussian elimination with partial pivoting; a singular system drops the top term.
        bool ok = true;
        for (int j = 0; j < terms && ok; j++) {
            int piv = j;
            for (int k = j + 1; k < terms; k++)
                if (fabs(a[k][j]) > fabs(a[piv][j])) piv = k;
            if (fabs(a[piv][j]) < 1e-12) ok = false;
            else {
                for (int k = 0; k < 4; k++) std::swap(a[j][k], a[piv][k]);
                for (int k = 0; k < terms; k++) {
                    if (k == j) continue;
                    double f = a[k][j] / a[j][j];
                    for (int m = 0; m < 4; m++) a[k][m] -= f * a[j][m];
                }
            }
        }
        if (!ok) continue;
        for (int j = 0; j < terms; j++) c[j] = a[j][3] / a[j][j];
        return;
    }
}

class Engine final : public KdOptionImpl {
public:
    explicit Engine(KdOptionLogFn pfnLog) : m_pfnLog(pfnLog) {}
    ~Engine() {}

    void setGlobalData(void* p) override { m_pGlobal = AsBlock(p); }
    void setSymbolData(void* p) override { m_pSymbol = AsBlock(p); }
    void setSymbolData2(void* p) override { m_pSymbol2 = AsBlock(p); }
    void setExtraData(void*) override {}
    void setUnderlyingPrice(double d) override { m_dUnderlying = d; }
    bool loadGlobalData(const char* t, void*& p) override { return Load(KDOPT_GLOBAL_DATA, t, p); }
    bool loadSymbolData(const char* t, void*& p) override { return Load(KDOPT_SYMBOL_DATA, t, p); }
    bool loadSymbolData2(const char* t, void*& p) override { return Load(KDOPT_SYMBOL_DATA2, t, p); }
    void setOptionCount(int n) override
    {
        m_options.clear();
        if (n > 0 && n < 1000000) m_options.reserve(n);
    }
    void addOption(const char* pszExp, double dStrike, const char*, double cb, double ca, double pb, double pa) override
    {
        Option o = {};
        o.nExpiration = pszExp ? atoi(pszExp) : 0;
        o.dStrike = dStrike;
        o.dCallBid = cb, o.dCallAsk = ca, o.dPutBid = pb, o.dPutAsk = pa;
        m_options.push_back(o);
    }
    void unused10() override {}
    bool calculate(bool) override;
    void getResults(int k, double* cv, double* pv, double* cd, double* pd, double* cg, double* pg, double* ct,
                    double* pt, double* cve, double* pve, double* cr, double* pr, double* cib, double* cia,
                    double* pib, double* pia, double* fv) override
    {
        double* out[17] = {cv, pv, cd, pd, cg, pg, ct, pt, cve, pve, cr, pr, cib, cia, pib, pia, fv};
        bool bHave = k >= 0 && k < (int)m_options.size();
        for (int i = 0; i < 17; i++)
            if (out[i]) *out[i] = bHave ? m_options[k].r[i] : 0;
    }

private:
    static bool Load(int nKind, const char* pszText, void*& p)
    {
        if (!pszText) return false;
        p = ParseBlock(nKind, pszText);
        return true;
    }
    // One side: the model record for the option at the volatility, evaluated in full.
    tdOptionCalcRec Evaluate(const Params& prm, const Option& o, int nDays, bool bPut, float fVol, double dBid,
                             double dAsk) const
    {
        tdOptionCalcRec r;
        memset(&r, 0, sizeof r);
        r.Current.Strike = (float)o.dStrike;
        r.Current.Time = nDays;
        bool bDiv = prm.dDividend > 0 && prm.nDivDays >= 0 && prm.nDivDays <= nDays;
        r.Current.DivTime = bDiv ? prm.nDivDays : nDays;
        r.Current.DivPay = bDiv ? (float)prm.dDividend : 0;
        r.Current.Rate = (float)prm.dRate;
        r.Current.Underlying = (float)m_dUnderlying;
        r.Current.Volatility = fVol;
        r.Premium = dBid > 0 && dAsk > 0 ? (float)((dBid + dAsk) / 2) : 0;
        CalcOptionGreeks(&r, dAsk > 0 ? (float)dAsk : 0, dBid > 0 ? (float)dBid : 0, OPT_FULL | (bPut ? OPT_PUT : 0));
        return r;
    }

    KdOptionLogFn m_pfnLog;
    const Block* m_pGlobal = nullptr;
    const Block* m_pSymbol = nullptr;
    const Block* m_pSymbol2 = nullptr;
    double m_dUnderlying = 0;
    std::vector<Option> m_options;
};

bool Engine::calculate(bool)
{
    if (!m_pGlobal || m_dUnderlying <= 0) return false;
    DWORD dwStart = GetTickCount();
    Params prm;
    prm.Take(m_pGlobal);
    prm.Take(m_pSymbol);
    prm.Take(m_pSymbol2);
    int nToday = DayNumber(prm.nToday ? prm.nToday : Today());
    // Mid implied volatilities first, grouped by expiration for the fit.
    std::map<int, std::pair<std::vector<double>, std::vector<double>>> smiles;
    std::vector<tdOptionCalcRec> calls(m_options.size()), puts(m_options.size());
    for (size_t i = 0; i < m_options.size(); i++) {
        Option& o = m_options[i];
        memset(o.r, 0, sizeof o.r);
        int nDays = DayNumber(o.nExpiration) - nToday;
        if (o.dStrike <= 0 || nDays <= 0) continue;
        calls[i] = Evaluate(prm, o, nDays, false, (float)prm.dVol, o.dCallBid, o.dCallAsk);
        puts[i] = Evaluate(prm, o, nDays, true, (float)prm.dVol, o.dPutBid, o.dPutAsk);
        // The out-of-the-money side carries the cleaner volatility; the other side stands in.
        bool bCallSide = o.dStrike >= m_dUnderlying;
        double iv = bCallSide ? calls[i].ImpVol : puts[i].ImpVol;
        if (iv <= 0 || iv >= 999) iv = bCallSide ? puts[i].ImpVol : calls[i].ImpVol;
        if (iv <= 0 || iv >= 999) continue;
        smiles[o.nExpiration].first.push_back(log(o.dStrike / m_dUnderlying));
        smiles[o.nExpiration].second.push_back(iv);
    }
    std::map<int, std::vector<double>> fits;
    for (auto& s : smiles) {
        std::vector<double> c(3);
        FitQuadratic(s.second.first, s.second.second, c.data());
        fits[s.first] = c;
    }
    for (size_t i = 0; i < m_options.size(); i++) {
        Option& o = m_options[i];
        int nDays = DayNumber(o.nExpiration) - nToday;
        if (o.dStrike <= 0 || nDays <= 0) continue;
        double vol = prm.dVol;
        auto f = fits.find(o.nExpiration);
        if (f != fits.end()) {
            double x = log(o.dStrike / m_dUnderlying);
            vol = f->second[0] + f->second[1] * x + f->second[2] * x * x;
        }
        if (!(vol >= 1)) vol = 1;
        if (vol > 999) vol = 999;
        tdOptionCalcRec c = Evaluate(prm, o, nDays, false, (float)vol, o.dCallBid, o.dCallAsk);
        tdOptionCalcRec p = Evaluate(prm, o, nDays, true, (float)vol, o.dPutBid, o.dPutAsk);
        double r[17] = {c.Theoretical, p.Theoretical, c.Delta, p.Delta, c.Gamma, p.Gamma, c.Theta, p.Theta,
                        c.Vega, p.Vega, c.Rho, p.Rho, calls[i].ImpVolBid, calls[i].ImpVolAsk, puts[i].ImpVolBid,
                        puts[i].ImpVolAsk, vol};
        memcpy(o.r, r, sizeof r);
    }
    if (s_bTraces && m_pfnLog)
        m_pfnLog("KdOption: %u options valued in %lu ms", (unsigned)m_options.size(), GetTickCount() - dwStart);
    return true;
}

void CopyText(char* pszBuf, int cch, const char* pszText)
{
    if (!pszBuf || cch <= 0) return;
    snprintf(pszBuf, (size_t)cch, "%s", pszText);
}

} // namespace

void KdOptionImpl::getKdOptionVersion(char* pszBuf, int cch) { CopyText(pszBuf, cch, KDOPTION_INTERFACE_VERSION); }
void KdOptionImpl::getVersion(char* pszBuf, int cch) { CopyText(pszBuf, cch, "KdOption engine " KDOPTION_INTERFACE_VERSION); }
bool KdOptionImpl::initialize(KdOptionLogFn pfnLog)
{
    s_pfnLog = pfnLog;
    return true;
}
KdOptionImpl* KdOptionImpl::createInstance(KdOptionLogFn pfnLog) { return new (std::nothrow) Engine(pfnLog ? pfnLog : s_pfnLog); }
void KdOptionImpl::freeInstance(KdOptionImpl*& p)
{
    delete static_cast<Engine*>(p);
    p = nullptr;
}
void KdOptionImpl::freeData(void*& p)
{
    Block* b = const_cast<Block*>(AsBlock(p));
    if (b) {
        b->nMagic = 0;
        delete b;
        s_nBlocksAlive--;
    }
    p = nullptr;
}
void KdOptionImpl::setPerformanceTraces(bool bOn) { s_bTraces = bOn; }

const char* KdOptionDataText(const void* p)
{
    const Block* b = AsBlock(p);
    return b ? b->text.c_str() : nullptr;
}
int KdOptionDataKind(const void* p)
{
    const Block* b = AsBlock(p);
    return b ? b->nKind : 0;
}
int KdOptionBlocksAlive() { return s_nBlocksAlive; }
