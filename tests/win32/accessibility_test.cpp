// What screen readers are told of the live main window: the annotations that the window sets,
// through a recording service of the test's own, and the window as the platform presents it.
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/accessibility_win32.h"
#include "window_test_support.h"

namespace varobel {
namespace {

// Written out, not taken from mingw's liboleacc.a, whose GUIDs are import stubs.
constexpr IID accessibleInterface{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr IID accPropServicesInterface{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr CLSID accPropServicesClass{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID nameProperty{
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID roleProperty{
    0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};

// OBJID_CLIENT is a negative number, while the annotation calls take the object id as a DWORD.
// PrintTo casts it back so that a failure message shows the familiar value.
constexpr DWORD clientObject = static_cast<DWORD>(OBJID_CLIENT);

// 请输入一个0-100之间的数
const std::wstring prompt = L"\x8BF7\x8F93\x5165\x4E00\x4E2A" L"0-100" L"\x4E4B\x95F4\x7684\x6570";

std::string propertyName(const GUID& property) {
  if (IsEqualGUID(property, nameProperty)) return "name";
  if (IsEqualGUID(property, roleProperty)) return "role";
  return "another property";
}

// One call of the recording service, with the property named.
struct Call {
  // Fields that a method does not use keep their defaults. The expected calls are built with the
  // same defaults, so whole records can be compared.
  std::string method;
  HWND hwnd = nullptr;
  DWORD object = 0, child = 0;
  std::vector<std::string> properties;
  std::wstring text;            // SetHwndPropStr
  VARTYPE type = VT_EMPTY;      // SetHwndProp
  LONG value = 0;
  // Equality and order both come from this tuple, so they agree with each other, as sorting before
  // a comparison requires. A new field has to be added here or differences in it go unnoticed.
  auto key() const { return std::tie(method, hwnd, object, child, properties, text, type, value); }
  friend bool operator==(const Call& a, const Call& b) { return a.key() == b.key(); }
  friend bool operator<(const Call& a, const Call& b) { return a.key() < b.key(); }
};

void PrintTo(const Call& c, std::ostream* out) {
  *out << c.method << "(" << c.hwnd << ", " << static_cast<LONG>(c.object) << ", " << c.child;
  for (const std::string& p : c.properties) *out << ", " << p;
  if (c.method == "SetHwndPropStr") *out << ", " << ::testing::PrintToString(c.text);
  if (c.method == "SetHwndProp") *out << ", vt " << c.type << " " << c.value;
  *out << ")";
}

// The calls as the window should make them: on the control's client object itself.
Call roleSet(HWND hwnd, LONG role) {
  return {"SetHwndProp", hwnd, clientObject, CHILDID_SELF, {"role"}, L"", VT_I4, role};
}
Call nameSet(HWND hwnd, const std::wstring& name) {
  return {"SetHwndPropStr", hwnd, clientObject, CHILDID_SELF, {"name"}, name, VT_EMPTY, 0};
}
Call cleared(HWND hwnd, std::vector<std::string> properties) {
  return {"ClearHwndProps", hwnd, clientObject, CHILDID_SELF, std::move(properties), L"",
          VT_EMPTY, 0};
}

// Used where the order of the annotations does not matter. A repeated call still shows, because
// duplicates are kept.
std::vector<Call> sorted(std::vector<Call> calls) {
  std::sort(calls.begin(), calls.end());
  return calls;
}

// Records the three calls that the window makes; any other one is a fault of the test's sight.
class RecordingService final : public IAccPropServices {
 public:
  // A call is recorded even when its answer is a failure, so a test can tell a refused annotation
  // from one that was not tried.
  HRESULT roleAnswer = S_OK;  // what SetHwndProp answers
  HRESULT nameAnswer = S_OK;  // what SetHwndPropStr answers
  std::vector<Call> calls;
  // Counts the references held by the code under test. The object is not deleted at zero, because
  // it is a global and not a heap block; tests read the count to see whether the service has been
  // let go.
  LONG references = 0;
  int made = 0;

  HRESULT WINAPI QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, accPropServicesInterface)) {
      *out = this;
      // COM requires a returned interface to carry a reference of its own, which the caller later
      // releases.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG WINAPI AddRef() override { return static_cast<ULONG>(++references); }
  ULONG WINAPI Release() override {
    EXPECT_GT(references, 0) << "released once too often";
    return static_cast<ULONG>(--references);
  }

  HRESULT WINAPI SetHwndProp(HWND hwnd, DWORD object, DWORD child, MSAAPROPID property,
                             VARIANT value) override {
    // lVal is read only if the variant says that it holds a VT_I4. Any other type is recorded with
    // value 0 and shows up through its type.
    calls.push_back({"SetHwndProp", hwnd, object, child, {propertyName(property)}, {}, value.vt,
                     value.vt == VT_I4 ? value.lVal : 0});
    return roleAnswer;
  }
  HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD object, DWORD child, MSAAPROPID property,
                                LPCWSTR text) override {
    // A null text is recorded as "(null)", since building a wstring from a null pointer is
    // undefined behaviour.
    calls.push_back({"SetHwndPropStr", hwnd, object, child, {propertyName(property)},
                     text != nullptr ? text : L"(null)", VT_EMPTY, 0});
    return nameAnswer;
  }
  HRESULT WINAPI ClearHwndProps(HWND hwnd, DWORD object, DWORD child, const MSAAPROPID* properties,
                                int count) override {
    Call call{"ClearHwndProps", hwnd, object, child, {}, L"", VT_EMPTY, 0};
    // The properties keep the order in which they were passed, so an expected call has to list the
    // role before the name.
    for (int i = 0; i < count; ++i) call.properties.push_back(propertyName(properties[i]));
    calls.push_back(call);
    return S_OK;
  }

  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
    return unexpected("SetPropValue");
  }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                               AnnoScope) override {
    return unexpected("SetPropServer");
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
    return unexpected("ClearProps");
  }
  HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                   AnnoScope) override {
    return unexpected("SetHwndPropServer");
  }
  HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
    return unexpected("ComposeHwndIdentityString");
  }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
    return unexpected("DecomposeHwndIdentityString");
  }
  HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
    return unexpected("SetHmenuProp");
  }
  HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
    return unexpected("SetHmenuPropStr");
  }
  HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                    AnnoScope) override {
    return unexpected("SetHmenuPropServer");
  }
  HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
    return unexpected("ClearHmenuProps");
  }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
    return unexpected("ComposeHmenuIdentityString");
  }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
    return unexpected("DecomposeHmenuIdentityString");
  }

 private:
  // ADD_FAILURE marks the test as failed without leaving the function, so the window still gets an
  // ordinary COM error and runs on.
  static HRESULT unexpected(const char* method) {
    ADD_FAILURE() << "the window called " << method;
    return E_NOTIMPL;
  }
};

RecordingService recorder;

HRESULT handOutRecorder(IAccPropServices** service) {
  ++recorder.made;
  // This reference belongs to the caller, as with a service from CoCreateInstance. The count
  // returns to zero when the window releases what it was given.
  recorder.AddRef();
  *service = &recorder;
  return S_OK;
}

// Counts the requests, so that a test can see whether a missing service is asked for again and
// again.
int missingAsked = 0;
HRESULT noService(IAccPropServices** service) {
  ++missingAsked;
  *service = nullptr;
  return REGDB_E_CLASSNOTREG;
}

// The control as an assistive tool reads it: its client object's role and name.
struct Presented {
  // The role stays at -1 if the object gives none or answers with something other than a VT_I4, so
  // a failed query cannot pass for a real role.
  LONG role = -1;
  bool named = false;
  std::wstring name;
  auto key() const { return std::tie(role, named, name); }
  friend bool operator==(const Presented& a, const Presented& b) { return a.key() == b.key(); }
};

void PrintTo(const Presented& p, std::ostream* out) {
  *out << "role " << p.role << (p.named ? ", named " + ::testing::PrintToString(p.name)
                                        : std::string(", no name"));
}

Presented presented(HWND hwnd) {
  Presented p;
  IAccessible* object = nullptr;
  // This sends WM_GETOBJECT to the control, so reading a control also counts as an assistive
  // tool's request and can set off the annotations.
  if (FAILED(AccessibleObjectFromWindow(hwnd, clientObject, accessibleInterface,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    ADD_FAILURE() << "AccessibleObjectFromWindow found no object";
    return p;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) p.role = role.lVal;
  BSTR name = nullptr;
  // A name counts only if the call answers S_OK and also returns a string; S_FALSE is the usual
  // answer for an object without one.
  p.named = object->get_accName(self, &name) == S_OK && name != nullptr;
  // A BSTR carries its own length, so the name is copied by that length and not up to the first
  // zero. SysFreeString accepts null, which covers the case without a name.
  if (name != nullptr) p.name.assign(name, SysStringLen(name));
  SysFreeString(name);
  object->Release();
  return p;
}

class Accessibility : public LiveWindowTest {
 protected:
  // OLE as the game's start-up initialises it, so that the platform's service can be made.
  void SetUp() override {
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    // The recorder is emptied and put in place before the base class sets up the window, so that
    // the window finds it from the start.
    recorder = RecordingService{};
    setAccPropServicesSource(&handOutRecorder);
    LiveWindowTest::SetUp();
  }
  void TearDown() override {
    // The window has to go first, since its controls clear their annotations and release the
    // service as they are destroyed. Only then does the count below mean anything, and OLE is shut
    // down last, after the service is out of use.
    LiveWindowTest::TearDown();
    setAccPropServicesSource(nullptr);
    EXPECT_EQ(recorder.references, 0) << "the service is still held after the window went";
    OleUninitialize();
  }

  void rebuild(const WindowDescription& description) {
    if (IsWindow(main())) DestroyWindow(main());
    // The assignment also sets the reference count to 0, so it must follow the destruction of the
    // old window. A release arriving later would take the count below zero and fail in Release.
    recorder = RecordingService{};
    build(description);
  }

  // The message an assistive tool's request sends; answers what the window procedure returned.
  static LRESULT ask(HWND hwnd) {
    return SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  }

  HWND label() const { return control(ids::label1); }
  HWND edit() const { return control(ids::editBox1); }
  std::vector<HWND> allWindows() const {
    return {main(), label(), control(ids::nextNumberButton), edit(), control(ids::guessButton)};
  }

  // The three annotations: the label as static text with its text as its name, the edit box
  // named by the label's text.
  std::vector<Call> annotations() const {
    // Three calls for two controls: the edit box gets a name but no role, and the buttons get
    // nothing.
    return sorted({roleSet(label(), ROLE_SYSTEM_STATICTEXT), nameSet(label(), prompt),
                   nameSet(edit(), prompt)});
  }
};

// The first half goes through ordinary use and expects neither a service nor a call. The request
// at the end shows that the same window does annotate once asked, so the empty record before it is
// not due to a recorder that was not connected.
TEST_F(Accessibility, NothingIsAnnotatedBeforeAnAssistiveToolAsks) {
  rebuild(countingDescription());
  showWindowCentred(*window);
  // A player without assistive tools: clicks, typing, focus moves, painting, minimise, restore.
  SendMessageW(control(ids::guessButton), BM_CLICK, 0, 0);
  SendMessageW(control(ids::nextNumberButton), BM_CLICK, 0, 0);
  SetFocus(edit());
  SendMessageW(edit(), WM_CHAR, '4', 1);
  RedrawWindow(main(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN |
                                             RDW_UPDATENOW);
  ShowWindow(main(), SW_MINIMIZE);
  ShowWindow(main(), SW_RESTORE);
  EXPECT_EQ(recorder.made, 0) << "the service was made before any request";
  EXPECT_EQ(recorder.calls, std::vector<Call>{});

  ask(main());
  EXPECT_EQ(recorder.made, 1);
  EXPECT_EQ(sorted(recorder.calls), annotations());
}

TEST_F(Accessibility, TheFirstRequestToAnyOfTheWindowsAnnotatesEveryControlOnce) {
  // These names run parallel to allWindows(), so both lists must keep the same order.
  const char* const asked[] = {"the main window", "the label", "the next-number button",
                               "the edit box", "the guess button"};
  for (std::size_t first = 0; first < std::size(asked); ++first) {
    SCOPED_TRACE(asked[first]);
    // Each round needs a new window, because the first request to any of the five windows uses up
    // the one-time annotation.
    rebuild(mainWindowDescription());
    const std::vector<HWND> windows = allWindows();
    // The request takes its default course: no object of the window's own answers it.
    EXPECT_EQ(ask(windows[first]), 0);
    EXPECT_EQ(sorted(recorder.calls), annotations());
    // Asking all five again, including the one asked first, must add no call and make no second
    // service.
    for (HWND again : windows) EXPECT_EQ(ask(again), 0);
    EXPECT_EQ(recorder.made, 1);
    EXPECT_EQ(sorted(recorder.calls), annotations()) << "annotated again at a later request";
  }
}

// A tool may ask while the window is still being built; what was not made yet is annotated at
// its next request.
HHOOK creationHook = nullptr;
bool askedDuringCreation = false;

LRESULT CALLBACK askAtTheFirstControl(int code, WPARAM wParam, LPARAM lParam) {
  // HCBT_CREATEWND arrives while CreateWindowEx is still running, before the new window's handle
  // is returned to its creator. The main window has no parent, so the first creation with a parent
  // is that of its first control.
  if (code == HCBT_CREATEWND && !askedDuringCreation) {
    HWND parent = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent;
    if (parent != nullptr) {
      // Set before the message is sent, so that a window created in the course of answering it
      // cannot trigger a second request.
      askedDuringCreation = true;
      SendMessageW(parent, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    }
  }
  return CallNextHookEx(creationHook, code, wParam, lParam);
}

TEST_F(Accessibility, ControlsMadeAfterARequestAreAnnotatedAtTheNext) {
  // The fixture's window already has its controls, so it is removed and another one is built with
  // the hook in place. The hook is limited to this thread, which creates the window.
  DestroyWindow(main());
  recorder = RecordingService{};
  creationHook = SetWindowsHookExW(WH_CBT, askAtTheFirstControl, nullptr, GetCurrentThreadId());
  ASSERT_NE(creationHook, nullptr);
  build(mainWindowDescription());
  UnhookWindowsHookEx(creationHook);
  ASSERT_TRUE(askedDuringCreation);
  // A request that finds no control to annotate must not mark the work as done, or the next
  // request would leave the controls without names.
  EXPECT_EQ(recorder.calls, std::vector<Call>{}) << "with neither the label nor the edit box made";

  ask(main());
  EXPECT_EQ(sorted(recorder.calls), annotations());
}

TEST_F(Accessibility, EachAnnotationIsClearedWithItsPropertiesWhenItsControlGoes) {
  struct Case {
    const char* name;
    HRESULT roleAnswer, nameAnswer;
    // Only what was accepted has to be cleared. If names are refused, the edit box has nothing set
    // and its destruction makes no call, while the label still clears its role.
    std::vector<std::string> labelSet, editSet;  // what each then clears
  };
  const Case cases[] = {
      {"all set", S_OK, S_OK, {"role", "name"}, {"name"}},
      {"roles refused", E_NOTIMPL, S_OK, {"name"}, {"name"}},
      {"names refused", S_OK, E_FAIL, {"role"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild(mainWindowDescription());
    // Set after rebuild, which resets both answers to S_OK, and before the first request, which is
    // when they are used.
    recorder.roleAnswer = c.roleAnswer;
    recorder.nameAnswer = c.nameAnswer;
    ask(main());
    recorder.calls.clear();

    // The handle is kept because the expected call names it, and the control can no longer be
    // looked up once it is destroyed. The same holds for the label below.
    HWND box = edit();
    DestroyWindow(box);
    std::vector<Call> expected;
    if (!c.editSet.empty()) {
      expected.push_back(cleared(box, c.editSet));
    }
    EXPECT_EQ(recorder.calls, expected);
    // The service is shared by the annotated controls, so the edit box going first must not
    // release it. The label still needs it to clear its own properties.
    EXPECT_GT(recorder.references, 0) << "released while the label is still annotated";

    HWND text = label();
    DestroyWindow(main());
    expected.push_back(cleared(text, c.labelSet));
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(recorder.references, 0) << "the service is held with nothing annotated";
  }
}

TEST_F(Accessibility, AServiceThatFailsLeavesTheWindowAsItWasAndTheGamePlaysOn) {
  // Wine's own annotation calls are stubs; this case stands on that.
  IAccPropServices* platforms = nullptr;
  // Makes the platform's service directly and confirms that it refuses annotations. If it accepted
  // them, the third case below would present other roles and names than the table lists.
  ASSERT_EQ(CoCreateInstance(accPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                             accPropServicesInterface, reinterpret_cast<void**>(&platforms)),
            S_OK);
  EXPECT_EQ(platforms->SetHwndPropStr(main(), clientObject, CHILDID_SELF, nameProperty, L"x"),
            E_NOTIMPL);
  platforms->Release();

  // What Wine presents without annotations, written down: the label and the buttons as
  // clients named by their texts, the edit box as editable text without a name.
  const std::vector<std::pair<ControlId, Presented>> standard = {
      {ids::label1, {ROLE_SYSTEM_CLIENT, true, prompt}},
      {ids::nextNumberButton,
       {ROLE_SYSTEM_CLIENT, true, L"\x7EE7\x7EED\x731C\x4E0B\x4E00\x4E2A"}},  // 继续猜下一个
      {ids::editBox1, {ROLE_SYSTEM_TEXT, false, L""}},
      {ids::guessButton, {ROLE_SYSTEM_CLIENT, true, L"\x731C\x6570"}},  // 猜数
  };
  struct Case {
    const char* name;
    AccPropServicesSource source;
  };
  const Case cases[] = {
      {"the service is missing", &noService},
      {"its annotation calls answer E_NOTIMPL", &handOutRecorder},
      {"the platform's own service", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The source has to be chosen before the rebuild, so that the new window takes its service
    // from it.
    setAccPropServicesSource(c.source);
    rebuild(countingDescription());
    recorder.roleAnswer = recorder.nameAnswer = E_NOTIMPL;
    missingAsked = 0;
    showWindowCentred(*window);
    guessClicks = nextClicks = 0;

    // Reading the four controls sends a request to each. All of them must look as they do without
    // annotations, however often the window has been asked.
    for (const auto& [id, expected] : standard) {
      SCOPED_TRACE(entry(id).name);
      EXPECT_EQ(presented(control(id)), expected);
      EXPECT_EQ(GetParent(control(id)), main());
    }
    EXPECT_EQ(recorder.references, 0) << "the service is held with nothing annotated";
    // At most one, not exactly one, because the platform's own service passes through neither of
    // the two counters.
    EXPECT_LE(recorder.made + missingAsked, 1) << "the service was asked for more than once";
    EXPECT_EQ(textOf(label()), prompt);

    SendMessageW(control(ids::guessButton), BM_CLICK, 0, 0);
    SendMessageW(control(ids::nextNumberButton), BM_CLICK, 0, 0);
    EXPECT_EQ(guessClicks, 1);
    EXPECT_EQ(nextClicks, 1);
    SetFocus(edit());
    SendMessageW(edit(), WM_CHAR, '4', 1);
    SendMessageW(edit(), WM_CHAR, 'a', 1);
    // The letter is refused and the digit stays, so the edit box still filters its input after the
    // failed annotation.
    EXPECT_EQ(textOf(edit()), L"4");
    EXPECT_EQ(GetFocus(), edit());

    // The refused attempts are in the record already. Destroying the window must add nothing to
    // them, as no property was set.
    const std::vector<Call> setCalls = recorder.calls;
    DestroyWindow(main());
    EXPECT_EQ(recorder.calls, setCalls) << "cleared what was never set";
  }
}

}  // namespace
}  // namespace varobel
