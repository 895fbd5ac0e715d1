// The basket dialogs: the name of a new basket or the choice of a basket file, and the basket
// editor (components, start date, description, type and constant), which saves the basket and
// rebuilds its history. The chart window's "&New Basket..." and "&Edit Basket..." open them.
// Dependency rule: charts headers, the table control, the toolkit and the view kit; never frame
// headers.
#ifndef KD_CHARTS_BASKETDIALOGS_H
#define KD_CHARTS_BASKETDIALOGS_H

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

enum { BASKET_NAME_CREATE = 0, BASKET_NAME_SELECT = 1 };

// Create (mode 0): a new basket of the typed name, then the editor on it. Select (mode 1): the
// chosen basket file's basket made current, loaded when it is not. 1 when a basket was created
// or chosen (it is then the current basket), else 0.
int ShowBasketNameDialog(HWND hParent, int nMode);
// The editor on the current basket; its modal result (1 OK).
int ShowBasketEditor(HWND hParent);
// Asks, then deletes a basket file and its list entry (a loaded basket stays loaded).
void DeleteBasketFile(HWND hDialog, const char* pszFile);

// A row of the editor's table "ExbasketWinTbl".
struct BasketEditRow {
    int32_t iRowIndex;
    float fQuantity;
    char szSymbol[32];
};
static_assert(sizeof(BasketEditRow) == 40, "BasketEditRow");

// The editor's "Import Symbols": a portfolio page file's rows, each with its share quantity.
struct BasketImportRow {
    std::string symbol;
    int32_t nQuantity;
};
enum { BASKET_IMPORT_OK = 0, BASKET_IMPORT_NO_FILE = -1, BASKET_IMPORT_UNREADABLE = -2 };
// The quote windows' portfolio page chooser (the open Portfolio Analysis windows of the chosen
// file saved first) and reader; the frame sets them, null leaves the button without effect.
extern bool (*g_pfnChooseBasketImport)(HWND hOwner, char* pszFile, int cchFile);
extern int (*g_pfnReadBasketImport)(const char* pszFile, std::vector<BasketImportRow>* pRows);
// Appends the file's rows with a symbol to the editor's table; the rows appended.
int ImportBasketSymbols(const char* pszFile, HWND hTable);

// The chart window's basket commands: the dialogs run, the current basket's name out.
bool RunChartBasketDialog(HWND hOwner, bool bEdit, char* pszName, int cchName);

#endif
