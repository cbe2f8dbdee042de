// The French message a Windows user reads when the window cannot start.

#include "app/webview2/start_failure_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nerova {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The detail is passed in but must not appear: for this kind the text is fixed and tells the user
// what to do.
TEST(StartFailureText, AMissingLoaderSaysToExtractTheWholeArchive) {
    const std::string text = start_failure_text(StartFailureKind::LoaderMissing, "technical detail");
    EXPECT_EQ(text,
              "Nerova Frameforge PRO ne peut pas démarrer : le fichier WebView2Loader.dll est introuvable à côté du "
              "programme.\n\nExtrayez toute l’archive (clic droit sur le fichier .zip, puis « Extraire tout… »), puis "
              "lancez Nerova Frameforge PRO depuis le dossier extrait.");
    EXPECT_THAT(text, Not(HasSubstr("technical detail")));
}

// The reason is appended verbatim after "Détail : ", without translation. An empty reason is
// accepted too, and the text then simply ends after that label.
TEST(StartFailureText, AnyOtherReasonIsShownAfterTheSentence) {
    for (const char* reason : {"the web view could not be created (0x80004005: Unspecified error)",
                               "the window could not be created: Access is denied.", ""}) {
        // Adds the reason to any failure message, since the rows of the loop share one assertion.
        SCOPED_TRACE(reason);
        EXPECT_EQ(start_failure_text(StartFailureKind::Other, reason),
                  std::string("Nerova Frameforge PRO ne peut pas démarrer : la fenêtre ou son affichage WebView2 "
                              "n’a pas pu être créé.\n\nDétail : ") +
                      reason);
    }
}

}  // namespace
}  // namespace nerova
