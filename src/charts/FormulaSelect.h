// What the Formula Select dialog does to the user formulas, without its window: a working copy of
// the program's table that the dialog edits, its list entries, the checks of "Update Formula",
// the texts the operator and function buttons append, and Close (copy back and save) or Cancel.
// Dependency rule: the formula language only; never window headers.
#ifndef KD_CHARTS_FORMULASELECT_H
#define KD_CHARTS_FORMULASELECT_H

#include <string>
#include <vector>

#include "charts/Formula.h"

enum {
    FORMULA_SELECT_NAME_CHARS = 61,     // what "Formula.txt" reads back as one name line
    FORMULA_SELECT_TEXT_CHARS = 2047,
    FORMULA_SELECT_APPEND_CHARS = 1947,
    FORMULA_SELECT_FIRST_BUTTON = 10035,
    FORMULA_SELECT_LAST_BUTTON = 10064,
};

class FormulaSelectModel {
public:
    // Empties the working copy and loads it from the program's table.
    void Open(const UserFormulaTable& program);
    // One entry per formula in table order: the name, "() -> " and the text.
    std::vector<std::string> Entries() const;
    // The name and text an entry shows; false for a text that is no entry.
    static bool SplitEntry(const std::string& entry, std::string* pName, std::string* pText);
    // "Update Formula": 0 with an empty field (nothing done), -1 for a name beginning with a digit
    // (the message in *pMessage), 1 when stored (the name cut to 61 characters, the text to 2047).
    int Update(const std::string& name, const std::string& text, std::string* pMessage);
    // "Delete" of a list entry; false when it names no formula.
    bool Delete(const std::string& entry);
    // The text a button appends (10035 to 10064); null for another id.
    static const char* ButtonText(int nId);
    // The formula field after a button: its first 1947 characters and the button's text.
    static std::string Append(const std::string& field, const char* pszText);
    // "Close": the working copy into the program's table, saved to the file.
    bool Close(UserFormulaTable& program, const char* pszFile);
    // "Cancel" and the window's destruction: the working copy goes.
    void Clear() { m_work.Assign(UserFormulaTable()); }
    const UserFormulaTable& Work() const { return m_work; }

private:
    UserFormulaTable m_work;
};

#endif
