// Ids of the test views and their fields (viewkit_test.rc).
#ifndef KD_TESTS_VIEWKIT_TESTVIEWS_H
#define KD_TESTS_VIEWKIT_TESTVIEWS_H

#define TV_FORM        100   // pop-up form: edit, check, pv fields, list, OK, Cancel
#define TV_FORM_EDIT   101
#define TV_FORM_CHECK  102
#define TV_FORM_STRING 103
#define TV_FORM_NUMBER 104
#define TV_FORM_LIST   105
#define TV_FORM_LABEL  106
#define TV_FORM_SEVEN  107   // the test procedure ends the view with EndDialog(7)
#define TV_FORM_DATE   108
#define TV_FORM_COLOR  109

#define TV_DOC         200   // document view: MDI child or free-floating
#define TV_DOC_EDIT    201
#define TV_DOC_LINE    203
#define TV_DOC_LABEL   204
#define TV_DOC_EDIT2   205

#define TV_BAR_TOP     300   // tool bars
#define TV_BAR_BOTTOM  310
#define TV_BAR_LEFT    320

#define TV_PICK        500   // VIEWDEF: directory list with double click, required name
#define TV_PICK_LIST   501
#define TV_PICK_NAME   502

#define TV_HELP        600   // VIEWDEF: a status line and help texts of fields
#define TV_HELP_NAME   601
#define TV_HELP_GO     602
#define TV_HELP_PLAIN  603
#define TV_HELP_PAGE   700   // a child page inside it, its field with a help text
#define TV_HELP_PAGE_EDIT 701

#define TV_MISSING     9999  // no such resource

#endif
