// What an input method hands the edit box meets the same filter as a typed character, whichever
// way it comes: as typed characters (WM_CHAR), as input-method characters (WM_IME_CHAR), or as
// a finished composition (WM_IME_COMPOSITION with its result string), which the EDIT control
// could insert by itself.
#include <string>

#include "window_test_support.h"

#include <imm.h>  // after <windows.h>, which it needs

namespace varobel {
namespace {

void pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

void sendCharacters(HWND edit, const wchar_t* text, UINT message) {
  for (const wchar_t* p = text; *p != L'\0'; ++p) SendMessageW(edit, message, *p, 1);
  pump();  // what the control posts on to itself
}

void typed(HWND edit, const wchar_t* text) { sendCharacters(edit, text, WM_CHAR); }
void inputMethodCharacters(HWND edit, const wchar_t* text) {
  sendCharacters(edit, text, WM_IME_CHAR);
}

// A composition set in the box's input context and completed, as an input method finishes one.
void finishedComposition(HWND edit, const wchar_t* text) {
  HIMC context = ImmGetContext(edit);
  ASSERT_NE(context, nullptr);
  ImmSetOpenStatus(context, TRUE);
  const std::wstring composed = text;
  ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(composed.c_str()),
                                       static_cast<DWORD>(composed.size() * sizeof(wchar_t)),
                                       nullptr, 0));
  pump();
  ASSERT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
  ImmReleaseContext(edit, context);
  pump();
}

struct Delivery {
  const char* name;
  void (*deliver)(HWND, const wchar_t*);
};
constexpr Delivery deliveries[] = {
    {"typed (WM_CHAR)", typed},
    {"input-method characters (WM_IME_CHAR)", inputMethodCharacters},
    {"finished composition (GCS_RESULTSTR)", finishedComposition},
};

struct Handed {
  const wchar_t* given;
  const wchar_t* held;  // what the box then holds
};
constexpr Handed handed[] = {
    {L"\xFF14\xFF11", L"\xFF14\xFF11"},              // ４１
    {L"\xFF0D\xFF15", L"\xFF0D\xFF15"},              // －５
    {L"\xFF11\xFF12\xFF0D", L"\xFF11\xFF12\xFF0D"},  // １２－
    {L"\xFF10\xFF19", L"\xFF10\xFF19"},              // ０９
    {L"1-2-", L"1-2-"},
    {L"\x56DB\x5341\x4E00", L""},                    // 四十一, a committed phrase
    {L"\xFF0B\xFF0E\xFF0F\xFF1A\x3000", L""},        // ＋．／：, the ideographic space
    {L"a\xFF14" L"b.", L"\xFF14"},                   // a４b.
};

class EditBoxInputMethod : public LiveWindowTest {
 protected:
  void SetUp() override {
    build(countingDescription());
    showWindowCentred(*window);
    SetForegroundWindow(main());
    SetFocus(control(ids::editBox1));
  }
};

TEST_F(EditBoxInputMethod, EachWayOfHandingCharactersOverMeetsTheTypedCharacterFilter) {
  HWND edit = control(ids::editBox1);
  for (const Delivery& d : deliveries) {
    for (const Handed& c : handed) {
      SetWindowTextW(edit, L"");
      d.deliver(edit, c.given);
      EXPECT_EQ(textOf(edit), c.held) << d.name;
    }
  }
}

}  // namespace
}  // namespace varobel
