#pragma once
// State registrations (inscrição estadual) of the 27 federation units: each
// state's lengths, fixed digits and check digits as its tax office publishes
// them, and the layout the state prints them in.

#include <QString>

namespace InscricaoEstadual {

struct Resultado {
    bool valida = false;
    QString formatada; // in the state's layout, or "ISENTO"; empty when not valid
    QString erro;      // why it was refused, for the user; empty when valid
};

// Checks `inscricao` as a registration of the state `uf` ("SP", any case).
// ".", "/" and "-" are ignored, blanks around the text too; a number with
// fewer digits than the state's is completed with zeros on the left (they are
// often dropped when typed). "ISENTO", in any case, is valid for every state;
// SP also has its rural form, "P" and 12 digits. An unknown state is refused.
Resultado validar(const QString &inscricao, const QString &uf);

} // namespace InscricaoEstadual
