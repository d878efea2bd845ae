// Dynamic Annotation: the label as static text, the edit box named by the label's text. Made
// lazily, so that oleacc.dll is loaded into the game only once an assistive tool asks.
#include "ui/accessibility_win32.h"

#include <oleacc.h>

#include <array>

#include "support/wide_text_win32.h"
#include "ui/accessible_names.h"
#include "ui/window_parts_win32.h"

namespace varobel {
namespace {

// mingw-w64's liboleacc.a defines oleacc's GUIDs as import stubs, whose bytes are a thunk's
// (and the game does not link oleacc): written out here.
constexpr CLSID CLSID_AccPropServices{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID IID_IAccPropServices{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr MSAAPROPID PROPID_ACC_NAME{
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr MSAAPROPID PROPID_ACC_ROLE{
    0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};

constexpr DWORD clientObject = static_cast<DWORD>(OBJID_CLIENT);

// What was set on one control, so that exactly that is cleared when it goes.
struct ControlAnnotation {
  HWND control = nullptr;
  std::array<MSAAPROPID, 2> props{};
  int count = 0;
};

struct Annotations {
  AccPropServicesSource source = nullptr;
  IAccPropServices* service = nullptr;  // held while anything annotated is left
  HWND window = nullptr;                // the main window whose controls these are
  std::array<bool, maxWindowEntries> tried{};  // by entry: annotated, or given up on
  std::array<ControlAnnotation, maxWindowEntries> controls{};  // by entry
};
Annotations state;

HRESULT platformService(IAccPropServices** service) {
  return CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                          IID_IAccPropServices, reinterpret_cast<void**>(service));
}

IAccPropServices* service() {
  if (state.service != nullptr) return state.service;
  IAccPropServices* made = nullptr;
  const AccPropServicesSource source = state.source != nullptr ? state.source : platformService;
  if (SUCCEEDED(source(&made))) state.service = made;
  return state.service;
}

void releaseWhenUnused() {
  for (const ControlAnnotation& c : state.controls) {
    if (c.count > 0) return;
  }
  if (state.service != nullptr) state.service->Release();
  state.service = nullptr;
}

void clear(ControlAnnotation& c) {
  if (c.count > 0 && state.service != nullptr) {
    state.service->ClearHwndProps(c.control, clientObject, CHILDID_SELF, c.props.data(),
                                  c.count);
  }
  c = {};
}

// A failed call leaves that property to the platform's own object, which is what Wine does
// with every one of them (its annotation calls answer E_NOTIMPL).
void annotate(IAccPropServices& service, HWND control, const AccessibleAnnotation& wanted,
              ControlAnnotation& done) {
  clear(done);  // whatever an earlier go set is replaced, never added to
  done.control = control;
  if (wanted.role == AccessibleRole::StaticText) {
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_STATICTEXT;
    if (SUCCEEDED(service.SetHwndProp(control, clientObject, CHILDID_SELF, PROPID_ACC_ROLE,
                                      role))) {
      done.props[static_cast<std::size_t>(done.count++)] = PROPID_ACC_ROLE;
    }
  }
  if (wanted.name != nullptr) {
    const WideText name(wanted.name);
    if (name.get() != nullptr &&
        SUCCEEDED(service.SetHwndPropStr(control, clientObject, CHILDID_SELF, PROPID_ACC_NAME,
                                         name.get()))) {
      done.props[static_cast<std::size_t>(done.count++)] = PROPID_ACC_NAME;
    }
  }
}

// Everything of the window's controls that is left, and the window itself.
void forgetWindow() {
  for (ControlAnnotation& c : state.controls) {
    if (c.control != nullptr) clear(c);
  }
  state.window = nullptr;
  state.tried = {};
}

}  // namespace

void setAccPropServicesSource(AccPropServicesSource source) { state.source = source; }

void annotateForAssistiveTools(HWND hwnd) {
  RegisteredWindow* window = findRegisteredWindowByHandle(asNative(hwnd));
  if (window == nullptr) window = ownerOfControl(hwnd).window;
  if (window == nullptr || window->description == nullptr) return;
  HWND main = asHwnd(window->liveHandles[0]);
  if (state.window != main) {
    // The program carries one window: the record stays with the first one asked while it lives.
    if (state.window != nullptr && IsWindow(state.window)) return;
    forgetWindow();
    state.window = main;
  }
  const AccessibleAnnotations wanted = accessibleAnnotations(window->description->entries);
  for (const AccessibleAnnotation& a : wanted.view()) {
    if (state.tried[a.entry]) continue;
    // A control that is not made yet (a tool that asks while the window is being built) is
    // annotated at a later request.
    HWND control = asHwnd(window->liveHandles[a.entry]);
    if (control == nullptr || !IsWindow(control)) continue;
    // Marked first: a request that arrives during the calls finds nothing left to do.
    state.tried[a.entry] = true;
    IAccPropServices* made = service();
    if (made == nullptr) {
      state.tried.fill(true);  // no service: the platform's objects stay as they are
      break;
    }
    annotate(*made, control, a, state.controls[a.entry]);
  }
  releaseWhenUnused();
}

void clearAccessibleAnnotations(HWND hwnd) {
  if (hwnd == nullptr) return;
  if (hwnd == state.window) {
    forgetWindow();
  } else {
    for (ControlAnnotation& c : state.controls) {
      if (c.control == hwnd) clear(c);
    }
  }
  releaseWhenUnused();
}

}  // namespace varobel
