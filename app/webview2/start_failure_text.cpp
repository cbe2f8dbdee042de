/*
 * Picks one of two French messages by failure kind and puts the program's name into it.
 */
#include "app/webview2/start_failure_text.h"

#include "app/app_identity.h"

namespace nerova {

std::string start_failure_text(StartFailureKind kind, const std::string& reason) {
    const std::string name = product::kName;
    // `reason` is left out here: the message tells the user how to extract the archive instead.
    // Only the general message below ends with it.
    if (kind == StartFailureKind::LoaderMissing) {
        return name + " ne peut pas démarrer : le fichier WebView2Loader.dll est introuvable à côté du programme.\n\n" +
               "Extrayez toute l’archive (clic droit sur le fichier .zip, puis « Extraire tout… »), puis lancez " +
               name + " depuis le dossier extrait.";
    }
    return name + " ne peut pas démarrer : la fenêtre ou son affichage WebView2 n’a pas pu être créé.\n\n" +
           "Détail : " + reason;
}

}  // namespace nerova
