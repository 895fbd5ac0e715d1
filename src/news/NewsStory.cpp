// The story id of the headline being passed to a symbol's quote subscribers.
#include "news/NewsStory.h"

#include <string.h>

static char g_szNewsStoryId[NEWS_STORY_ID_CHARS];

const char* CurrentNewsStoryId() { return g_szNewsStoryId; }

void SetCurrentNewsStoryId(const char* pszStoryId)
{
    memset(g_szNewsStoryId, 0, sizeof g_szNewsStoryId);
    if (pszStoryId) strncpy(g_szNewsStoryId, pszStoryId, sizeof g_szNewsStoryId - 1);
}
