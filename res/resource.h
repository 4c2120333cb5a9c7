/* Resource names and command ids, shared by the resource script and the shell. */
#pragma once

#define IDM_FILE_NEW 1501
#define IDM_FILE_OPEN 1502
#define IDM_FILE_RUN 1504
#define IDM_FILE_SAVE 1505
#define IDM_FILE_SAVEAS 1506
#define IDM_FILE_EXIT 1509
#define IDM_EDIT_CUT 1522
#define IDM_EDIT_COPY 1523
#define IDM_EDIT_PASTE 1524
#define IDM_EDIT_GOTO 1533
#define IDM_HELP_HELPONHELP 1561
#define IDM_HELP_INDEX 1563
#define IDM_HELP_ABOUT 1564

/* The Insert menu's items lie in this range. */
#define IDM_INSERT_FIRST 200
#define IDM_INSERT_LAST 599

/* The edit control's id. */
#define ID_EDITOR 3001

/* The About box's release-date line. */
#define IDD_RELEASE_DATE 998

/* The input box: its field and its prompt. */
#define IDD_INPUT_TEXT 301
#define IDD_INPUT_PROMPT 304

/* The list box's list (its prompt is IDD_INPUT_PROMPT). */
#define IDD_ARRAY_LIST 305
