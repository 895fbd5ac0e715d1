// Entry point of the colour item files of the colours and fonts setup ("name:position" lines),
// read and ordered as the palette dialog does when it opens.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "robust/RobustEntries.h"
#include "toolkit/ColorSetup.h"

namespace robust {

void AddColorItemEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "file.coloritems";
    e.shape = SHAPE_TEXT;
    e.seeds = {"!Quote colours\nBid:1\nAsk:0\nLast\nGrid Color:3\n\n::\nCalls At the Money:2\n",
               "A:7\n!b:0\n" + std::string(1100, 'x') + ":1\nno line feed"};
    e.run = [](const std::string& in) {
        char szDir[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof szDir, szDir);
        SetColorItemDirectory(szDir);
        WriteWholeFile("robust-colors.tab", in);
        tdColorItemList list;
        bool bOk = ReadColorItemFile("robust-colors.tab", &list);
        SetColorItemDirectory(nullptr);
        if (!bOk) return false;
        if (list.nElements > kColorMaxElements || list.nItems > list.nElements)
            throw std::runtime_error("more elements than the block holds");
        int anOrder[kColorMaxElements];
        OrderColorItems(&list, anOrder);
        std::vector<bool> seen(list.nItems, false);
        for (int i = 0; i < list.nItems; ++i) {
            if (anOrder[i] < 0 || anOrder[i] >= list.nItems || seen[anOrder[i]])
                throw std::runtime_error("the order is not a permutation of the items");
            seen[anOrder[i]] = true;
            const tdColorItem& it = list.aItems[i];
            if (it.nElement < 0 || it.nElement >= kColorMaxElements || strlen(it.szName) > 127)
                throw std::runtime_error("an item out of its bounds");
        }
        return list.nItems > 0;
    };
    v.push_back(e);
}

} // namespace robust
