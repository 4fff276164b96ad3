#pragma once
// The common controls' notifications: a control asks its custom-draw questions by sending the
// notification to itself as CN_NOTIFY (the WM_NOTIFY its parent reflects), LParam pointing at
// the record below; the handler answers in Message.Result and may change the record.

#include "platform/Messages.h"

#include <QRect>

class QPainter;
class QWidget;

// An RGB value 0x00BBGGRR.
using COLORREF = std::uint32_t;

struct NMHDR {
    QWidget* hwndFrom = nullptr;
    std::uintptr_t idFrom = 0;
    UINT code = 0;
};

constexpr UINT NM_FIRST = 0u;
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12u;

// Draw stages.
constexpr std::uint32_t CDDS_PREPAINT = 0x00000001;
constexpr std::uint32_t CDDS_POSTPAINT = 0x00000002;
constexpr std::uint32_t CDDS_ITEM = 0x00010000;
constexpr std::uint32_t CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr std::uint32_t CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;

// Answers.
constexpr LRESULT CDRF_DODEFAULT = 0x00;
constexpr LRESULT CDRF_NEWFONT = 0x02;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x04;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;

// The item's state while it is drawn.
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_CHECKED = 0x0008;
constexpr UINT CDIS_HOT = 0x0040;

struct NMCUSTOMDRAW {
    NMHDR hdr;
    std::uint32_t dwDrawStage = 0;
    QPainter* hdc = nullptr;
    QRect rc;
    std::uintptr_t dwItemSpec = 0; // a tool bar's button index
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};

struct NMTBCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0; // the caption's colour; the tool bar draws with what the answer leaves here
    COLORREF clrBtnFace = 0;
    COLORREF clrTextHighlight = 0;
    QRect rcText;
};
