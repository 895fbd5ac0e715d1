// The program-wide contra account list: the account names the order server named as contras,
// each followed by "|", without duplicates. The algorithm-record routes need it before an order.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_CONTRAACCOUNTS_H
#define KD_LINKS_CONTRAACCOUNTS_H

// Appends a name (blanks trimmed; empty names and names holding '|' are refused).
void AddContraAccount(const char* pszName);
// The list, or null while the program holds none.
const char* GetContraAccountList();
void ClearContraAccounts();

#endif
