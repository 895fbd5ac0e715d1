/*
 * Keeps the state behind a formula list: edits go to the working table m_work, and the program's
 * table changes only in Close. Open must therefore come first, since Close replaces the program's
 * formulas with whatever the working table holds. List entries are plain text built from name and
 * formula, and Delete splits such an entry again to find the name.
 */
#include "charts/FormulaSelect.h"

namespace {
const char kSeparator[] = "() -> ";

const char* const kButtonTexts[] = {
    "+", "-", "*", "/", ">", "<", "<=", ">=", "<>", "%", " AND ", " OR ",
    "ABS(@)", "AVG(@,@,...)", "FLOOR(@)", "CEIL(@)", "MAX(@,@,...)", "MIN(@,@,...)", "SUM(@,@,...)", "SQRT(@)",
    "ACOS(@)", "ASIN(@)", "ATAN(@)",
    "ATAN2(@,@)",  // ATAN2 takes two arguments: a template of one would always give 0
    "LOG(@)", "LOG10(@)", "SIN(@)", "SINH(@)", "TAN(@)", "TANH(@)",
};
static_assert(sizeof kButtonTexts / sizeof kButtonTexts[0] == FORMULA_SELECT_LAST_BUTTON - FORMULA_SELECT_FIRST_BUTTON + 1,
              "one text per button");
} // namespace

void FormulaSelectModel::Open(const UserFormulaTable& program)
{
    Clear();
    m_work.Assign(program);
}

std::vector<std::string> FormulaSelectModel::Entries() const
{
    std::vector<std::string> v;
    for (const auto& f : m_work.Formulas()) v.push_back(f.first + kSeparator + f.second);
    return v;
}

// "Mid() -> (H+L)/2" gives "Mid" and "(H+L)/2". An entry with "()" but no full separator still
// succeeds, with an empty text; without "()" the outputs stay untouched.
bool FormulaSelectModel::SplitEntry(const std::string& entry, std::string* pName, std::string* pText)
{
    size_t p = entry.find("()");
    if (p == std::string::npos) return false;
    if (pName) *pName = entry.substr(0, p);
    size_t q = entry.find(kSeparator);
    // sizeof counts the terminating zero, hence the 1 taken off.
    if (pText) *pText = q == std::string::npos ? std::string() : entry.substr(q + sizeof kSeparator - 1);
    return true;
}

// Gives 1 when stored, 0 when name or text is empty, and -1 with a message for a leading digit.
int FormulaSelectModel::Update(const std::string& name, const std::string& text, std::string* pMessage)
{
    if (name.empty() || text.empty()) return 0;
    if (name[0] >= '0' && name[0] <= '9') {
        if (pMessage) *pMessage = "Formula name may not begin with a number!";
        return -1;
    }
    // A longer name would be read back from "Formula.txt" split over two lines, shifting every
    // later pair.
    m_work.Set(name.substr(0, FORMULA_SELECT_NAME_CHARS), text.substr(0, FORMULA_SELECT_TEXT_CHARS));
    return 1;
}

bool FormulaSelectModel::Delete(const std::string& entry)
{
    std::string name;
    return SplitEntry(entry, &name, nullptr) && m_work.Remove(name);
}

const char* FormulaSelectModel::ButtonText(int nId)
{
    if (nId < FORMULA_SELECT_FIRST_BUTTON || nId > FORMULA_SELECT_LAST_BUTTON) return nullptr;
    return kButtonTexts[nId - FORMULA_SELECT_FIRST_BUTTON];
}

// Only the existing field is cut, so the appended text is always whole and the result can exceed
// FORMULA_SELECT_APPEND_CHARS.
std::string FormulaSelectModel::Append(const std::string& field, const char* pszText)
{
    return field.substr(0, FORMULA_SELECT_APPEND_CHARS) + (pszText ? pszText : "");
}

bool FormulaSelectModel::Close(UserFormulaTable& program, const char* pszFile)
{
    // The program's table takes the edits before the save, so they stay in effect even when false
    // comes back.
    program.Assign(m_work);
    return program.SaveFormulas(pszFile);
}
