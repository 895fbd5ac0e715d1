// The data callbacks of the quote pages' mini-chart cells: the table calls them with the symbol
// index when it draws the cell. Until the symbols' mini-chart series are kept they give no data
// (the table then draws "No Data").
// Dependency rule: includes only the table control's header.
#ifndef KD_CHARTS_MINICHARTSERIES_H
#define KD_CHARTS_MINICHARTSERIES_H

struct WtMiniChartData;

const WtMiniChartData* QuotePageDataCallback(int nIndex);   // intraday prices
const WtMiniChartData* QuotePageDailyCallback(int nIndex);  // 30 daily closes
const WtMiniChartData* QuotePageVolumeCallback(int nIndex); // intraday volumes

#endif
