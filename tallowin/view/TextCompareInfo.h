// TextCompareInfo: the counts of the last comparison (same, different and new
// lines), kept by the view for its Compare Info dialog.
#pragma once

class TextCompareInfo {
public:
    void SetCompareCount(int same, int different, int added)
    {
        m_nSame = same;
        m_nDifferent = different;
        m_nNew = added;
    }
    int GetSameCount() const { return m_nSame; }
    int GetDifferentCount() const { return m_nDifferent; }
    int GetNewCount() const { return m_nNew; }

private:
    int m_nSame = 0;
    int m_nDifferent = 0;
    int m_nNew = 0;
};
