/*
 * Wraps a device context handle and remembers whether this object created it: the destructor
 * deletes a context from CreateCompatibleDC but leaves an attached one alone.
 */
#include "CDC.h"

#include "CWnd.h"

CDC::~CDC()
{
    if (m_created)
        DeleteDC();
}

BOOL CDC::Attach(HDC dc)
{
    if (m_hDC || !dc)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_created = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* other)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(other ? other->m_hDC : nullptr);
    m_created = m_hDC != nullptr;
    return m_created;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    BOOL done = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_created = false;
    return done;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    // An opaque text output with no characters fills the rectangle with the background colour, so
    // no brush is needed; the old colour is put back afterwards.
    COLORREF old = ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}
