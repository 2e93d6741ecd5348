#pragma once
// The printout-kind cycle of the printing forms (sale receipt, quote): the
// kind comes from the settings, or from the print-format question when the
// settings ask for it, and the form prints it.
//
//   CicloImpressao ciclo;
//   ciclo.origem = "VENDA";
//   ciclo.perguntar = Configuracao::flag(Chave::ImpressoraSelecionaTipoImpressao);
//   ciclo.tipoConfigurado = [] { return Configuracao::texto(Chave::ImpressoraOrcamentoCupom); };
//   executarCiclo(parent, *this, ciclo, [&](const QString &tipo) { return imprimir(tipo); });

#include <QString>

#include <functional>

class PrintKindTarget;
class QWidget;

namespace documento {

struct CicloImpressao {
    QString origem; // "VENDA" or "ORCAMENTO": what the question's buttons give
    bool perguntar = false;
    std::function<QString()> tipoConfigurado; // the kind when not asking
    // Asking: whether the question comes back after a printout (quotes) or
    // only until something printed (sale receipts).
    bool perguntarDepoisDeImprimir = false;
};

// Runs the cycle on the printing form `alvo`, whose TipoImpressao holds the
// kind being printed. `imprimir` prints one kind and says whether anything
// was printed. Without asking there is one pass: a kind that prints nothing
// (no rows, an unknown kind) ends the call instead of asking the settings
// again for the same answer. Asking, an empty answer ("Cancelar") ends it.
void executarCiclo(QWidget *parent, PrintKindTarget &alvo, const CicloImpressao &ciclo,
                   const std::function<bool(const QString &tipo)> &imprimir);

// Shows the print-format question for `origem`; the answer lands in
// alvo.TipoImpressao. Tests put their own answers; returns the previous
// function (empty: the real question).
using PerguntaTipoImpressao = std::function<void(QWidget *parent, PrintKindTarget &alvo, const QString &origem)>;
PerguntaTipoImpressao definirPerguntaTipoImpressao(PerguntaTipoImpressao pergunta);

} // namespace documento
