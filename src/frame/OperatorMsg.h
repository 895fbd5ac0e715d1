// The operator message dialog "Messages to User": the order server's notices, questions and
// urgent warnings, shown modally in a large screen-scaled font.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_OPERATORMSG_H
#define KD_FRAME_OPERATORMSG_H

#include <windows.h>

#include <string>
#include <vector>

// The message shown: its title (the caption, may be empty), its lines and its kind.
struct OperatorMsgRec {
    enum { KIND_INFO = 0, KIND_QUESTION = 1, KIND_URGENT = 2 };
    std::string title;
    std::vector<std::string> lines;
    int kind = KIND_INFO;
    // Appends a copy of the text; the new line's index, or -1 when the copy cannot be made.
    int AddLine(const char* pszText);
    void Clear();
};

class COperatorMsgDlg {
public:
    COperatorMsgDlg(HWND hOwner, OperatorMsgRec* pMsg);
    virtual ~COperatorMsgDlg();
    // The id of the button that ended the dialog (101 No, 102 OK, 103 Yes), or -1 when another
    // modal window is up (nothing is shown) or the dialog cannot be made.
    virtual INT_PTR DoModal();
    virtual void ShowByKind();
    virtual int SetFont(const LOGFONTA* pFont);
    virtual COLORREF BackColor() const { return m_crBack; }
    virtual COLORREF TextColor() const { return m_crText; }
    virtual HBRUSH Brush() const { return m_hBrush; }
    virtual HGDIOBJ SpareObject() const { return m_hSpare; }
    virtual HWND Window() const { return m_hWnd; }
    virtual HWND Owner() const { return m_hOwner; }
    virtual void SetBackColor(COLORREF cr) { m_crBack = cr; }
    virtual void SetTextColor(COLORREF cr) { m_crText = cr; }
    virtual void SetBrush(HBRUSH h) { m_hBrush = h; }
    virtual void SetSpareObject(HGDIOBJ h) { m_hSpare = h; }
    virtual void SetWindow(HWND h) { m_hWnd = h; }

    // The dialog's text: the lines joined by CR LF, or the empty-message notice.
    static std::string JoinedText(const OperatorMsgRec& msg);
    const LOGFONTA& LogFont() const { return m_lf; }
    HFONT Font() const { return m_hFont; }

private:
    friend INT_PTR CALLBACK OperatorMsgDlgProc(HWND, UINT, WPARAM, LPARAM);
    int FillText();
    HBRUSH OnCtlColor(HDC hDC);

    COLORREF m_crText = 0, m_crBack = 0;
    HBRUSH m_hBrush = nullptr;
    HGDIOBJ m_hSpare = nullptr;
    HFONT m_hFont = nullptr;
    HWND m_hWnd = nullptr;
    HWND m_hOwner;
    LOGFONTA m_lf;
    OperatorMsgRec* m_pMsg;
    char m_szFace[32] = "Tahoma";
};

INT_PTR CALLBACK OperatorMsgDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Operator message 755 (an 864-byte body): up to six lines of 81 bytes at 120, each read as at
// most 80 characters; the kind from the flag byte at 116 (bit 0 urgent, else bit 1 question).
enum {
    OPMSG_BODY_BYTES = 864,
    OPMSG_HEDGE_VALUE_AT = 92,   // 32-bit value for the hedge window (flag bit 3)
    OPMSG_HEDGE_TEXT_AT = 66,    // its text, up to the value
    OPMSG_FLAGS_AT = 116,
    OPMSG_LINES_AT = 120,
    OPMSG_LINE_BYTES = 81,
    OPMSG_LINE_COUNT = 6,
    OPMSG_FLAG_URGENT = 0x01,
    OPMSG_FLAG_QUESTION = 0x02,
    OPMSG_FLAG_HEDGE = 0x08
};
static_assert(OPMSG_LINES_AT + OPMSG_LINE_COUNT * OPMSG_LINE_BYTES <= OPMSG_BODY_BYTES, "755 lines inside the body");
void ReadOperatorMessage(const unsigned char* pBody, OperatorMsgRec* pMsg);
// Shows a 755 body as the order server's handler does: the dialog over the frame with the
// modal-box flag set around it, then the hedge window's request when flag bit 3 is set.
void ShowOperatorMessage(const void* pBody);

#endif
