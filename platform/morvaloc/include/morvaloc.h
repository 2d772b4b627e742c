// The host's language and help library.
#pragma once

#define MORVALOC_API __attribute__((visibility("default")))

// Name of the host's language, which is also the name of the language sub-folders of plug-ins
// ("en"). The text is the library's and stays valid until the language changes.
MORVALOC_API const wchar_t* GetLanguage();

// Opens `page` of the help file `file` (found in the host's help folder) in the host's help viewer.
// `command` 0 shows the page. Answers true when the viewer took the request.
MORVALOC_API bool _DoHtmlHelp(const wchar_t* file, const wchar_t* page, int command);
