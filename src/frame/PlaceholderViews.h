// Temporary views for the kinds whose subsystems are not built yet: each such kind opens a
// small placeholder window under the opener contract, so that menus, the Window list, the
// arrangement commands and layouts work with every kind. A subsystem's real opener replaces its
// kind's placeholder (SetViewOpener after InstallPlaceholderOpeners).
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_PLACEHOLDERVIEWS_H
#define KD_FRAME_PLACEHOLDERVIEWS_H

#include <windows.h>

#include "frame/ViewRegistry.h"

// Registers the placeholder openers, the connection window's opener (type 110) and the Tabbed
// View's (500).
void InstallPlaceholderOpeners();
// A window made by a placeholder opener.
bool IsPlaceholderView(HWND hWnd);
// The kinds that open a placeholder (those whose row opens a view), and whether a type is one.
bool IsPlaceholderKind(ViewType nType);
extern const ViewType kPlaceholderKinds[];
extern const int kPlaceholderKindCount;
// A placeholder view of a kind, opened under the opener contract: a subsystem's temporary page
// may live in it (the view keeps its records, its place in the registry and in layouts).
HWND OpenPlaceholderView(ViewType nType, HWND hParent, void* pArg);
// A placeholder's name changed (UM_VIEWSETSYMBOL with the text in lParam): caption "title name";
// a tab-hosted one tells its tab frame the name with UM_TABCAPTION.
const UINT UM_TABCAPTION = 5054;

#endif
