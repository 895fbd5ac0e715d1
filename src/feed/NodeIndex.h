// An open-addressed index of tree node numbers by a hash of their key, kept beside a node tree
// (RbTree.h) so that an exact look-up costs one hash and one key comparison instead of a walk
// down the tree. Nodes are never removed, so an entry never goes stale; the index only grows.
// A tree that can hold one key twice is searched by the tree itself: the index then stands
// aside (see Add), so every look-up answers exactly what the tree would.
// Dependency rule: header only, the C runtime only.
#ifndef KD_FEED_NODEINDEX_H
#define KD_FEED_NODEINDEX_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Names are hashed and compared four bytes at a time in "padded" form: the text, its zero and
// zeros up to the end of the four-byte word that holds that zero. Node names are kept padded
// (their buffers zero-filled before the name goes in), so a text already padded is compared
// with a node's name in a few word compares and hashed without a pass to find its end.
enum { NODE_NAME_PAD_MAX = 32 }; // the longest padded form: 31 characters, the zero

inline int PaddedWords(int nLen) { return nLen / 4 + 1; }

inline uint32_t NodeWord(const char* p, int i)
{
    uint32_t w;
    memcpy(&w, p + 4 * i, 4);
    return w;
}

// The hash of a padded text of nLen characters and a number.
inline uint32_t NodeKeyHashPadded(const char* pPadded, int nLen, uint32_t nKey)
{
    uint32_t h = 2166136261u;
    for (int i = 0, n = PaddedWords(nLen); i < n; i++) h = (h ^ NodeWord(pPadded, i)) * 16777619u;
    h = (h ^ nKey) * 16777619u;
    // The words' low bytes alone would pick the slot: mix every bit down.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
}

// The hash of the first nMax characters of a zero-terminated text (nMax below
// NODE_NAME_PAD_MAX), and of a number: NodeKeyHashPadded of the text's padded form.
inline uint32_t NodeKeyHash(const char* pszText, int nMax, uint32_t nKey)
{
    char padded[NODE_NAME_PAD_MAX] = {};
    int n = 0;
    for (; n < nMax && pszText[n]; n++) padded[n] = pszText[n];
    return NodeKeyHashPadded(padded, n, nKey);
}

// True when two padded texts, the first of nLen characters, are the same: both buffers hold at
// least PaddedWords(nLen) words.
inline bool SamePaddedName(const char* pA, const char* pB, int nLen)
{
    for (int i = 0, n = PaddedWords(nLen); i < n; i++)
        if (NodeWord(pA, i) != NodeWord(pB, i)) return false;
    return true;
}

// True when the first nMax characters of a text (up to its zero) are a node's name, which holds at
// most nMax characters and its zero: the comparison of a bounded copy of the text, without the copy.
inline bool SameNodeName(const char* pszText, const char* pszName, int nMax)
{
    for (int i = 0; i < nMax; i++) {
        if (pszText[i] != pszName[i]) return false;
        if (!pszText[i]) return true;
    }
    return pszName[nMax] == 0;
}

// The open-addressed slot table under the indexes: slots of type S (with S::Hash(), S::Used()
// and S::Node(), the tree node a slot stands for), at most half full, doubled as it grows. Once
// it stands aside it holds nothing until Clear.
template <class S>
class OpenSlotTable {
public:
    // True once the table stood aside: look-ups go to the tree.
    bool Aside() const { return m_bAside; }

    // The node whose key matches (bEqual(node) true) among those of hash h, or 0. Every node
    // added since the last Clear is found here unless the table stood aside.
    template <class Eq>
    int Find(uint32_t h, Eq bEqual) const
    {
        if (!m_pSlots) return 0;
        for (uint32_t i = h & m_uMask;; i = (i + 1) & m_uMask) {
            const S& s = m_pSlots[i];
            if (!s.Used()) return 0;
            if (s.Hash() == h && bEqual(s.Node())) return s.Node();
        }
    }

    void Clear()
    {
        free(m_pSlots);
        m_pSlots = nullptr;
        m_uMask = 0;
        m_nCount = 0;
        m_bAside = false;
    }

protected:
    void StandAside()
    {
        Clear();
        m_bAside = true;
    }

    // Whether a node may be added, whose key no indexed node holds unless bDuplicate says so: a
    // duplicate makes the table stand aside for good (until Clear), and the tree answers every
    // look-up from then on.
    bool Admits(bool bDuplicate)
    {
        if (Aside()) return false;
        if (bDuplicate) StandAside();
        return !bDuplicate;
    }

    // Puts a slot, growing the table first; without memory for growth the table stands aside.
    void Insert(const S& slot)
    {
        if (!Reserve(m_nCount + 1)) {
            StandAside();
            return;
        }
        Put(slot);
        m_nCount++;
    }

    S* m_pSlots = nullptr;
    uint32_t m_uMask = 0;

private:
    void Put(const S& slot)
    {
        uint32_t i = slot.Hash() & m_uMask;
        while (m_pSlots[i].Used()) i = (i + 1) & m_uMask;
        m_pSlots[i] = slot;
    }

    // Room for nCount entries at most half full.
    bool Reserve(int nCount)
    {
        uint32_t uSize = m_pSlots ? m_uMask + 1 : 0;
        if ((uint32_t)nCount * 2 <= uSize) return true;
        uint32_t uNew = uSize ? uSize * 2 : 1024;
        while ((uint32_t)nCount * 2 > uNew) uNew *= 2;
        S* pNew = (S*)calloc(uNew, sizeof(S));
        if (!pNew) return false;
        S* pOld = m_pSlots;
        m_pSlots = pNew;
        m_uMask = uNew - 1;
        for (uint32_t i = 0; i < uSize; i++)
            if (pOld[i].Used()) Put(pOld[i]);
        free(pOld);
        return true;
    }

    int m_nCount = 0;
    bool m_bAside = false;
};

struct NodeIndexSlot {
    int32_t nNode; // 0: empty
    uint32_t uHash;
    uint32_t Hash() const { return uHash; }
    bool Used() const { return nNode != 0; }
    int Node() const { return nNode; }
};

class NodeIndex : public OpenSlotTable<NodeIndexSlot> {
public:
    // Records node n of hash h (see Admits); no memory for growth also makes the index stand aside.
    void Add(uint32_t h, int n, bool bDuplicate)
    {
        if (Admits(bDuplicate)) Insert({n, h});
    }
};

#endif
