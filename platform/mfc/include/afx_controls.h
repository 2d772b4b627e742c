// The control classes over the window table's controls: CButton, CComboBox, CEdit, CStatic.
// Included by afxwin.h; include that.
#pragma once

class MFC_API CStatic : public CWnd {};

class MFC_API CButton : public CWnd {
 public:
  // BST_UNCHECKED or BST_CHECKED.
  int GetCheck() const;
  // Sets the check state without notifying the parent.
  void SetCheck(int check);
};

class MFC_API CComboBox : public CWnd {
 public:
  // Draws one item of an owner-drawn box (WM_DRAWITEM reflected by the parent); the base draws
  // nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  // Gives an item's height (WM_MEASUREITEM reflected by the parent); the base leaves it.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  // Takes the reflected WM_DRAWITEM and WM_MEASUREITEM.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Item operations answer the index concerned, CB_ERR when there is none.
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);  // answers the items left
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int select);  // -1 clears the selection (and answers CB_ERR)
  // Selects the first item after `startAfter` (-1: from the first) that begins with `text`,
  // compared without regard to case.
  int SelectString(int startAfter, LPCTSTR text);
  int FindString(int startAfter, LPCTSTR text) const;
  int GetLBText(int index, LPTSTR text) const;
  void GetLBText(int index, CString& text) const;  // empty for an index outside the items
  int GetLBTextLen(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
};

class MFC_API CEdit : public CWnd {
 public:
  // Selects from `start` to `end` (-1: the end of the text).
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  // The typing limit (0: the largest); text set by the program is not limited.
  void LimitText(int maxChars = 0);
  void SetLimitText(UINT maxChars);
  UINT GetLimitText() const;
};
