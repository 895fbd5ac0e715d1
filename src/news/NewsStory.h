// The story id of the headline being passed to a symbol's quote subscribers.
// Dependency rule: the C runtime only.
#ifndef KD_NEWS_NEWSSTORY_H
#define KD_NEWS_NEWSSTORY_H

enum { NEWS_STORY_ID_CHARS = 64 };

// While the news layer passes a headline of a symbol to the symbol's quote subscribers, the
// headline's story id; empty at all other times.
const char* CurrentNewsStoryId();
// The news layer sets it around that call (null or empty clears it); at most 63 characters kept.
void SetCurrentNewsStoryId(const char* pszStoryId);

#endif
