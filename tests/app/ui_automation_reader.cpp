// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Reads a window of Gnomone's through UI Automation, as a screen reader on
// Windows does, and prints what it finds, one element a line, in UTF-8:
//
//   tree TITLE    the top-level window whose title starts with TITLE and
//                 every element under it, as "control type, name,
//                 AutomationId, focusable, focused", tab-separated
//   focus TITLE   the element of that window that has the keyboard focus,
//                 by its own property, then the one that UI Automation
//                 gives as focused, each as a line of the tree
//   events        until its input ends: each focus change, notification,
//                 window opened and change of a value or a text, as the
//                 kind of event and the element's line or name, and the
//                 text it carries; "listening" once the handlers are in
//                 place, after a line for each that could not be
//
// Run under Wine beside the program, it tells the test what a screen reader
// would have to say. Wine 10 hands over an element's control type and name
// as Windows does, but its other properties only when asked without a
// default, or in the conditions of a search, so they are read that way.
#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <iostream>
#include <mutex>
#include <string>

namespace {

std::mutex printing;

std::string Utf8(BSTR text)
{
    const int length = static_cast<int>(SysStringLen(text));
    if (length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring Wide(const char* text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
    result.pop_back();
    return result;
}

IUIAutomation* automation = nullptr;

std::string Name(IUIAutomationElement* element)
{
    BSTR name = nullptr;
    if (FAILED(element->get_CurrentName(&name)))
        return "?";
    std::string result = Utf8(name);
    SysFreeString(name);
    return result;
}

void PrintLine(const std::string& line)
{
    const std::lock_guard lock(printing);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The condition that a property has the given value.
// None where UI Automation cannot search by that property.
IUIAutomationCondition* Having(PROPERTYID property, VARIANT value)
{
    IUIAutomationCondition* condition = nullptr;
    if (FAILED(automation->CreatePropertyCondition(property, value, &condition)))
        return nullptr;
    return condition;
}

IUIAutomationCondition* Having(PROPERTYID property, bool value)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_BOOL;
    variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return Having(property, variant);
}

// The first element in SCOPE of ELEMENT that meets CONDITION, which is
// released; none when none does.
IUIAutomationElement* First(IUIAutomationElement* element, TreeScope scope, IUIAutomationCondition* condition)
{
    if (condition == nullptr)
        return nullptr;
    IUIAutomationElement* found = nullptr;
    if (FAILED(element->FindFirst(scope, condition, &found)))
        found = nullptr;
    condition->Release();
    return found;
}

// Whether ELEMENT itself meets CONDITION.
bool Meets(IUIAutomationElement* element, IUIAutomationCondition* condition)
{
    IUIAutomationElement* itself = First(element, TreeScope_Element, condition);
    if (itself == nullptr)
        return false;
    itself->Release();
    return true;
}

// Asked without a default of UI Automation's own for an element that gives
// none, as Wine 10 answers only that way.
std::string AutomationId(IUIAutomationElement* element)
{
    VARIANT id;
    VariantInit(&id);
    if (FAILED(element->GetCurrentPropertyValueEx(UIA_AutomationIdPropertyId, TRUE, &id)))
        return "?";
    std::string result = id.vt == VT_BSTR ? Utf8(id.bstrVal) : std::string();
    VariantClear(&id);
    return result;
}

std::string Describe(IUIAutomationElement* element)
{
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    return std::to_string(type) + '\t' + Name(element) + '\t' + AutomationId(element) + '\t' +
           (Meets(element, Having(UIA_IsKeyboardFocusablePropertyId, true)) ? "focusable" : "-") + '\t' +
           (Meets(element, Having(UIA_HasKeyboardFocusPropertyId, true)) ? "focused" : "-");
}

struct Search {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindByTitle(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<Search*>(search);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (!IsWindowVisible(window) || std::wcsncmp(title, wanted->title, std::wcslen(wanted->title)) != 0)
        return TRUE;
    wanted->found = window;
    return FALSE;
}

IUIAutomationElement* WindowTitled(const std::wstring& title)
{
    Search search{title.c_str(), nullptr};
    EnumWindows(FindByTitle, reinterpret_cast<LPARAM>(&search));
    IUIAutomationElement* element = nullptr;
    if (search.found == nullptr || FAILED(automation->ElementFromHandle(search.found, &element)))
        return nullptr;
    return element;
}

// Wine has no control view to walk, so the tree is read flat, in the order
// that the program hands its children over.
int PrintTree(IUIAutomationElement* window)
{
    PrintLine(Describe(window));
    IUIAutomationCondition* everything = nullptr;
    IUIAutomationElementArray* found = nullptr;
    automation->CreateTrueCondition(&everything);
    const HRESULT searched = window->FindAll(TreeScope_Descendants, everything, &found);
    everything->Release();
    if (FAILED(searched) || found == nullptr)
        return 1;
    int count = 0;
    found->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* element = nullptr;
        if (SUCCEEDED(found->GetElement(i, &element))) {
            PrintLine(Describe(element));
            element->Release();
        }
    }
    found->Release();
    return 0;
}

int PrintFocus(IUIAutomationElement* window)
{
    IUIAutomationElement* focused = First(window, TreeScope_Descendants, Having(UIA_HasKeyboardFocusPropertyId, true));
    PrintLine(focused == nullptr ? std::string("none") : Describe(focused));
    if (focused != nullptr)
        focused->Release();
    if (FAILED(automation->GetFocusedElement(&focused)) || focused == nullptr) {
        PrintLine("none");
        return 0;
    }
    PrintLine(Describe(focused));
    focused->Release();
    return 0;
}

// One COM object that takes every kind of event that the test listens for.
class Listener : public IUIAutomationEventHandler,
                 public IUIAutomationFocusChangedEventHandler,
                 public IUIAutomationPropertyChangedEventHandler,
                 public IUIAutomationNotificationEventHandler {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == IID_IUnknown || id == IID_IUIAutomationEventHandler)
            *object = static_cast<IUIAutomationEventHandler*>(this);
        else if (id == IID_IUIAutomationFocusChangedEventHandler)
            *object = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
        else if (id == IID_IUIAutomationPropertyChangedEventHandler)
            *object = static_cast<IUIAutomationPropertyChangedEventHandler*>(this);
        else if (id == IID_IUIAutomationNotificationEventHandler)
            *object = static_cast<IUIAutomationNotificationEventHandler*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE HandleAutomationEvent(IUIAutomationElement* sender, EVENTID event) override
    {
        const char* kind = event == UIA_Window_WindowOpenedEventId ? "window-opened"
                           : event == UIA_Text_TextChangedEventId  ? "text-changed"
                                                                   : "event";
        PrintLine(std::string(kind) + '\t' + Name(sender) + '\t' + std::to_string(event));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override
    {
        PrintLine("focus\t" + Describe(sender));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE HandlePropertyChangedEvent(IUIAutomationElement* sender, PROPERTYID property,
                                                         VARIANT value) override
    {
        const std::string text = value.vt == VT_BSTR ? Utf8(value.bstrVal) : std::string();
        PrintLine("property-changed\t" + Name(sender) + '\t' + text + '\t' + std::to_string(property));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement* sender, NotificationKind,
                                                      NotificationProcessing, BSTR displayString, BSTR) override
    {
        PrintLine("notification\t" + Name(sender) + '\t' + Utf8(displayString));
        return S_OK;
    }
};

int Listen()
{
    static Listener listener;
    IUIAutomationElement* desktop = nullptr;
    if (FAILED(automation->GetRootElement(&desktop)))
        return 1;
    const auto automationEvent = static_cast<IUIAutomationEventHandler*>(&listener);
    for (EVENTID event : {UIA_Window_WindowOpenedEventId, UIA_Text_TextChangedEventId, UIA_LiveRegionChangedEventId}) {
        if (FAILED(automation->AddAutomationEventHandler(event, desktop, TreeScope_Subtree, nullptr, automationEvent)))
            PrintLine("cannot listen for event " + std::to_string(event));
    }
    if (FAILED(automation->AddFocusChangedEventHandler(nullptr, &listener)))
        PrintLine("cannot listen for focus changes");
    PROPERTYID properties[] = {UIA_ValueValuePropertyId, UIA_NamePropertyId};
    if (FAILED(automation->AddPropertyChangedEventHandlerNativeArray(desktop, TreeScope_Subtree, nullptr, &listener,
                                                                     properties, 2)))
        PrintLine("cannot listen for property changes");
    IUIAutomation5* notifying = nullptr;
    if (FAILED(automation->QueryInterface(IID_IUIAutomation5, reinterpret_cast<void**>(&notifying))) ||
        FAILED(notifying->AddNotificationEventHandler(desktop, TreeScope_Subtree, nullptr, &listener)))
        PrintLine("cannot listen for notifications");
    PrintLine("listening");
    // The handlers are called on UI Automation's own threads meanwhile.
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    automation->RemoveAllEventHandlers();
    if (notifying != nullptr)
        notifying->Release();
    desktop->Release();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (!(command == "events" || ((command == "tree" || command == "focus") && argc == 3))) {
        std::fputs("usage: ui_automation_reader tree TITLE | focus TITLE | events\n", stderr);
        return 2;
    }
    // Lines end in a newline alone, as the test reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void**>(&automation)))) {
        std::fputs("no UI Automation\n", stderr);
        return 1;
    }
    int status = 0;
    if (command == "events") {
        status = Listen();
    } else if (IUIAutomationElement* window = WindowTitled(Wide(argv[2]))) {
        status = command == "tree" ? PrintTree(window) : PrintFocus(window);
        window->Release();
    } else {
        std::fputs("no such window\n", stderr);
        status = 1;
    }
    automation->Release();
    CoUninitialize();
    return status;
}
