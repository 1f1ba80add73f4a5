/*
 * Drives the simulated consent SDK through info updates, the consent form and the privacy options
 * form, on a clock moved by hand. Each call hands over a callback whose answer lands in an
 * optional string, which stays empty until a step delivers it. The status lives in a file in a
 * scratch directory, so opening a second object on that file stands for the next run of the game.
 * Tests therefore start a call, advance the clock, and then look at the answer, the form on screen
 * and the status.
 */
#include "platform/sdk/consent/user_consent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "tests/support/scratch_dir.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

class UserConsentTest : public testing::Test {
 protected:
  // Each call opens the same file, so a status stored through an earlier object wins over `first`.
  // The clock reads now_ through the fixture, so the object must not outlive the test.
  std::unique_ptr<UserConsent> open(ConsentStatus first = ConsentStatus::kNotRequired) {
    return std::make_unique<UserConsent>([this] { return now_; }, log_, file(), first);
  }
  fs::path file() const { return dir_ / "consent.txt"; }
  // Time moves first and the SDK then steps once, however long the jump. With 0 seconds it is a
  // bare step, which the tests use to let a waiting callback arrive.
  void advance(UserConsent& c, double seconds) {
    now_ += to_ticks(seconds);
    c.step();
  }
  // The answer a call gets: "ok", the error's message, or nothing yet.
  UserConsent::Done recorder(std::optional<std::string>& out) {
    // A null error means success and is written down as "ok". `out` is held by reference, so the
    // string must live until the callback has run.
    return [&out](const FormError* e) { out = e ? e->message : "ok"; };
  }

  test::ScratchDir scratch_{"lp_consent"};
  // Refers into scratch_, so it must stay declared after it.
  const fs::path& dir_ = scratch_.path();
  Ticks now_ = 0;
  Log log_;
};

TEST_F(UserConsentTest, AFirstUpdateInAConsentRegionAsksForConsentAndTheFormGivesIt) {
  auto consent = open(ConsentStatus::kUnknown);
  EXPECT_FALSE(consent->can_request_ads());
  std::optional<std::string> updated;
  consent->request_consent_info_update({}, recorder(updated));
  // The answer takes half a second: nothing after 0.49, there once another 0.01 makes it 0.50.
  advance(*consent, 0.49);
  EXPECT_FALSE(updated);
  advance(*consent, 0.01);
  EXPECT_EQ(updated, "ok");
  EXPECT_EQ(consent->consent_status(), ConsentStatus::kRequired);

  std::optional<std::string> form;
  consent->load_and_show_consent_form_if_required(recorder(form));
  EXPECT_EQ(consent->form_on_screen(), ConsentForm::kConsent);
  advance(*consent, 0.5);  // the simulated player accepts
  EXPECT_FALSE(consent->form_on_screen());
  // The form has already left the screen, but its callback is looked for after one more step, with
  // no time passing.
  advance(*consent, 0);
  EXPECT_EQ(form, "ok");
  EXPECT_EQ(consent->consent_status(), ConsentStatus::kObtained);
  EXPECT_TRUE(consent->can_request_ads());
}

TEST_F(UserConsentTest, TheStatusIsKeptBetweenRunsAndBeatsTheFirstRunSetting) {
  {
    // The inner scope destroys the first object before the second one opens. Both are given
    // kRequired, so the kObtained found later can come from the file alone.
    auto consent = open(ConsentStatus::kRequired);
    EXPECT_FALSE(consent->status_was_stored());
    consent->set_status(ConsentStatus::kObtained);
  }
  auto again = open(ConsentStatus::kRequired);
  EXPECT_TRUE(again->status_was_stored());
  EXPECT_EQ(again->consent_status(), ConsentStatus::kObtained);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(UserConsentTest, AFileWithoutAStatusIsOneErrorLineAndTheFirstRunStatusHolds) {
  // The temporary stream closes at the end of this statement, so the text is on disk before open()
  // reads it. The status and the error line are checked with no call in between: the file is read
  // on construction.
  std::ofstream(file()) << "maybe\n";
  auto consent = open(ConsentStatus::kRequired);
  EXPECT_EQ(consent->consent_status(), ConsentStatus::kRequired);
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].text,
            "consent: " + file().string() + " holds no consent status; starting from required");
}

TEST_F(UserConsentTest, TheFormStepEndsAsThePlayerAnswers) {
  struct Case {
    FormAnswer answer;
    std::string result;
    ConsentStatus after;
  };
  // A form that fails to show is the one case with an error message. Dismissing and withdrawing
  // both report "ok" though consent is still missing, so a caller has to look at the status and
  // not at the absence of an error.
  const Case cases[] = {
      {FormAnswer::kAccept, "ok", ConsentStatus::kObtained},
      {FormAnswer::kDismiss, "ok", ConsentStatus::kRequired},
      {FormAnswer::kError, "The consent form could not be shown.", ConsentStatus::kRequired},
      {FormAnswer::kWithdraw, "ok", ConsentStatus::kRequired},
  };
  for (const auto& c : cases) {
    auto consent = open();
    // The cases share one file, and the accepted form before this one left kObtained in it.
    // Setting the status puts each case back to a player who still has to be asked.
    consent->set_status(ConsentStatus::kRequired);
    consent->simulation().form = c.answer;
    std::optional<std::string> form;
    consent->load_and_show_consent_form_if_required(recorder(form));
    advance(*consent, 0.5);
    advance(*consent, 0);
    EXPECT_EQ(form, c.result) << form_answer_name(c.answer);
    EXPECT_EQ(consent->consent_status(), c.after) << form_answer_name(c.answer);
  }
}

// The privacy options form of a player who consented: withdrawing takes the
// consent back, dismissing keeps it; the status is kept for the next run.
TEST_F(UserConsentTest, ThePrivacyOptionsFormTakesConsentBackOrKeepsIt) {
  struct Case {
    FormAnswer answer;
    ConsentStatus after;
  };
  const Case cases[] = {
      {FormAnswer::kWithdraw, ConsentStatus::kRequired},
      {FormAnswer::kDismiss, ConsentStatus::kObtained},
      {FormAnswer::kAccept, ConsentStatus::kObtained},
  };
  for (const auto& c : cases) {
    auto consent = open();
    consent->set_status(ConsentStatus::kObtained);
    consent->simulation().form = c.answer;
    std::optional<std::string> form;
    consent->show_privacy_options_form(recorder(form));
    EXPECT_EQ(consent->form_on_screen(), ConsentForm::kPrivacyOptions);
    advance(*consent, 0.5);
    advance(*consent, 0);
    EXPECT_FALSE(consent->form_on_screen());
    EXPECT_EQ(form, "ok") << form_answer_name(c.answer);
    EXPECT_EQ(consent->consent_status(), c.after) << form_answer_name(c.answer);
    // Opens a second object while the first is still alive, so the status must reach the file when
    // it changes and not when the object is destroyed. open() falls back to kNotRequired, which no
    // case expects, so a status that was not stored would fail here.
    EXPECT_EQ(open()->consent_status(), c.after) << form_answer_name(c.answer);
  }
}

TEST_F(UserConsentTest, AFormLeftToThePlayerWaitsForTheirAnswer) {
  auto consent = open(ConsentStatus::kRequired);
  consent->simulation().form = FormAnswer::kAsk;
  std::optional<std::string> form;
  consent->load_and_show_consent_form_if_required(recorder(form));
  // Far longer than the half second after which the simulated answers come, so time alone does not
  // close this form.
  advance(*consent, 60);
  EXPECT_FALSE(form);
  std::optional<std::string> second;
  // A second form is refused with an error through its own callback and is not queued; the first
  // form stays up and can still be answered.
  consent->show_privacy_options_form(recorder(second));
  advance(*consent, 0);
  EXPECT_EQ(second, "A consent form is already on screen.");
  EXPECT_TRUE(consent->answer_form(FormAnswer::kAccept));
  // The form was closed by the answer before, so there is nothing left to answer and the call
  // returns false.
  EXPECT_FALSE(consent->answer_form(FormAnswer::kAccept));
  advance(*consent, 0);
  EXPECT_EQ(form, "ok");
}

TEST_F(UserConsentTest, WithoutANeedForConsentTheFormStepEndsAtOnceWithoutAForm) {
  auto consent = open(ConsentStatus::kNotRequired);
  std::optional<std::string> form;
  // Not needing consent counts as success for this call, while asking for the privacy options form
  // in the same state is an error, as the second half shows.
  consent->load_and_show_consent_form_if_required(recorder(form));
  EXPECT_FALSE(consent->form_on_screen());
  advance(*consent, 0);
  EXPECT_EQ(form, "ok");

  std::optional<std::string> privacy;
  consent->show_privacy_options_form(recorder(privacy));
  advance(*consent, 0);
  EXPECT_EQ(privacy, "Privacy options are not required.");
}

TEST_F(UserConsentTest, UpdateErrorsAndDebugGeographies) {
  auto consent = open(ConsentStatus::kUnknown);
  consent->simulation().update_ok = false;
  std::optional<std::string> updated;
  consent->request_consent_info_update({}, recorder(updated));
  advance(*consent, 0.5);
  EXPECT_EQ(updated, "Consent information update failed: the network is unreachable.");
  // A failed update leaves the status as it was, here still unknown, and the same object can ask
  // again.
  EXPECT_EQ(consent->consent_status(), ConsentStatus::kUnknown);

  consent->simulation().update_ok = true;
  ConsentRequestParameters outside;
  outside.tag_for_under_age_of_consent = true;
  outside.debug_settings = ConsentDebugSettings{DebugGeography::kNotEea, {}};
  // `updated` still holds the error text of the first call, so from here on the status tells
  // whether the update went through.
  consent->request_consent_info_update(outside, recorder(updated));
  advance(*consent, 0.5);
  EXPECT_EQ(consent->consent_status(), ConsentStatus::kNotRequired);
  ASSERT_TRUE(consent->last_parameters().has_value());
  EXPECT_TRUE(consent->last_parameters()->tag_for_under_age_of_consent);

  // The same object goes from not required to required: a later update replaces a status that was
  // already known, following the debug geography it was given.
  ConsentRequestParameters inside;
  inside.debug_settings = ConsentDebugSettings{DebugGeography::kEea, {}};
  consent->request_consent_info_update(inside, recorder(updated));
  advance(*consent, 0.5);
  EXPECT_EQ(consent->consent_status(), ConsentStatus::kRequired);
}

}  // namespace
}  // namespace lp
