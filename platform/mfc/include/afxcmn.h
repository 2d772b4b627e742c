// The common-control classes of the class library that the plug-in uses: CSliderCtrl.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

// A slider (trackbar) over the window table's control.
class MFC_API CSliderCtrl : public CWnd {
 public:
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void SetRangeMin(int minimum, BOOL redraw = FALSE);
  void SetRangeMax(int maximum, BOOL redraw = FALSE);
  void GetRange(int& minimum, int& maximum) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  // Every how many positions the automatic ticks stand.
  void SetTicFreq(int frequency);
  BOOL SetTic(int position);
  void ClearTics(BOOL redraw = FALSE);
  // Both ends and every distinct tick between; 0 for a slider without ticks.
  UINT GetNumTics() const;
  // Each answers the size it replaces.
  int SetPageSize(int size);
  int GetPageSize() const;
  int SetLineSize(int size);
  int GetLineSize() const;
  // Sets the position (kept inside the range) and redraws the slider.
  void SetPos(int position);
  int GetPos() const;
};
