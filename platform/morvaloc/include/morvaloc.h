// The host's language and help library.
#pragma once

#define MORVALOC_API __attribute__((visibility("default")))

// Name of the host's language, which is also the name of the language sub-folders of plug-ins
// ("en"). The text is the library's and stays valid until the language changes.
MORVALOC_API const wchar_t* GetLanguage();
