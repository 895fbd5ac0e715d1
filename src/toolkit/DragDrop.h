// Dragging symbols, positions and options from one window onto another with plain window
// messages. A source clears the items, adds its own and calls BeginDrag on the left button; the
// manager shows a translucent image of the items with a check or a cross under the pointer and,
// when the button goes up over an accepting window, sends it UM_DRAGDROP; the target reads the
// items from the manager while it handles the message. Targets register at creation and remove
// themselves at destruction.
// Dependency rule: Win32 and the plain source records only; views' kinds come through g_Host.
#ifndef KD_TOOLKIT_DRAGDROP_H
#define KD_TOOLKIT_DRAGDROP_H

#include <windows.h>

#include <vector>

#include "options/OptionData.h"
#include "portfolio/PositionRef.h"

// Sent to the target on a drop, wParam 0 and lParam 0; the items are readable during the send.
// The windows that take symbols know it as UM_DROPSYMBOL.
#define UM_DRAGDROP 14100
#define UM_DROPSYMBOL UM_DRAGDROP

enum { DRAG_SYMBOL = 1, DRAG_POSITION = 4, DRAG_OPTION = 8 };
// Target codes: symbol windows take symbols as such and anything else as other-kind drops.
enum { DROP_TARGET_SYMBOLS = 1, DROP_TARGET_SPREAD = 2 };

struct tdDragItem {
    char szDisplay[128]; // first line of the image
    char szSecond[128];  // shown over windows of another kind (positions only)
    char szSymbol[32];   // what the targets read
    int nKind;           // DRAG_
    unsigned char abSource[sizeof(tdPositionRefRec) > sizeof(tdOptionDataRec) ? sizeof(tdPositionRefRec)
                                                                                : sizeof(tdOptionDataRec)];
};

struct tdDropTarget {
    HWND hWnd, hParent, hGrandParent;
    int nCode;
};

class CDragDropMgr {
 public:
    CDragDropMgr();
    ~CDragDropMgr();
    CDragDropMgr(const CDragDropMgr&) = delete;
    CDragDropMgr& operator=(const CDragDropMgr&) = delete;

    // Items: all of one kind, fixed by the first add after clearing.
    void ClearItems();
    void AddSymbol(const char* pszSymbol);
    void AddPosition(const tdPositionRefRec* pRec);
    void AddOption(const tdOptionDataRec* pRec);
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const tdDragItem* Item(int i) const { return i >= 0 && i < ItemCount() ? m_items[i] : nullptr; }
    const char* FirstSymbol() const { return m_items.empty() ? "" : m_items[0]->szSymbol; }
    int Kind() const { return m_nKind; }

    // Runs the drag in a nested message loop and returns when it ends (0). Nothing happens while
    // another drag is under way or when the left button is no longer down.
    int BeginDrag(HWND hSource);
    bool Dragging() const { return m_hPopup != nullptr; }
    HWND Popup() const { return m_hPopup; }

    void AddDropTarget(HWND hWnd, int nCode);
    void RemoveDropTarget(HWND hWnd);

    // What a window is for the current kind: 0 accepts, 4 accepts as another kind, 1 neither,
    // 2 and 3 the parent and grandparent of a target.
    int TargetCode(HWND hWnd) const;
    // The accept and other-kind screen regions of the windows on screen, built once per drag;
    // ResetTargetRegions lets them be built again.
    void BuildTargetRegions();
    void ResetTargetRegions();
    HRGN AcceptRegion() const { return m_hAccept; }
    HRGN OtherKindRegion() const { return m_hOther; }
    bool AcceptShown() const { return m_bAcceptMark; }
    bool Shown() const { return m_bShown; }
    int ImageState() const { return m_nImageState; }

 private:
    static LRESULT CALLBACK PopupProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool AddItem(int nKind, tdDragItem** ppItem);
    void CollectWindows(HWND hFirst);
    bool SkipsChildren(HWND hWnd) const;
    void OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void DropOnTarget(POINT pt);
    void EndDrag();
    void BuildDragImage();
    void FreeImages();
    void SelectImage(int nState);
    void ApplyImageShape();
    void DrawGlyphCircle();
    void DrawAcceptGlyph();
    void DrawRejectGlyph();

    HWND m_hPopup = nullptr;
    std::vector<tdDragItem*> m_items;
    std::vector<tdDropTarget*> m_targets;
    std::vector<HWND> m_windows;
    HBITMAP m_hImage1 = nullptr, m_hImage2 = nullptr;
    HDC m_hdcMem = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    HRGN m_hAccept = nullptr, m_hOther = nullptr;
    RECT m_rcSource = {0, 0, 0, 0};
    bool m_bShown = false;
    bool m_bDropping = false;
    bool m_bAcceptMark = false;
    bool m_bEnded = false; // the drag's own end, which stops BeginDrag's loop
    int m_nMoves = 0;
    int m_nKind = 0;
    HCURSOR m_hSavedCursor = nullptr;
    bool m_bCursorHidden = false;
    int m_nImageState = 2; // 0 image 2 shown, 1 image 1 shown, 2 only image 1 exists
    SIZE m_size1 = {0, 0}, m_size2 = {0, 0};
    const char* m_pszClass = "Drag and Drop";
    HWND m_hSource = nullptr;
    ATOM m_atom = 0;
};

// The program's one manager.
extern CDragDropMgr g_DragDropMgr;

#endif
