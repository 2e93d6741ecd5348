/*
 * Decides the printout kind and runs the printing, once for a configured kind or in a loop for a
 * kind asked of the user. The kind travels through alvo.TipoImpressao, which is empty again when
 * executarCiclo returns. The question is a TfrmPergunta unless another function was installed.
 */
#include "kit/documento/CicloImpressao.h"

#include "kit/dialogs/untPergunta.h"

namespace documento {

namespace {

PerguntaTipoImpressao &perguntaAtual()
{
    static PerguntaTipoImpressao atual;
    return atual;
}

void perguntar(QWidget *parent, PrintKindTarget &alvo, const QString &origem)
{
    if (perguntaAtual()) {
        perguntaAtual()(parent, alvo, origem);
        return;
    }
    // A question of the printing form's own, as the old forms created one.
    TfrmPergunta pergunta(parent);
    pergunta.OrigemImpressao = origem;
    pergunta.Destino = &alvo;
    pergunta.exec();
}

} // namespace

void executarCiclo(QWidget *parent, PrintKindTarget &alvo, const CicloImpressao &ciclo,
                   const std::function<bool(const QString &tipo)> &imprimir)
{
    if (!ciclo.perguntar) {
        // Without a tipoConfigurado, or with only blanks from it, nothing is printed.
        alvo.TipoImpressao = ciclo.tipoConfigurado ? ciclo.tipoConfigurado().trimmed() : QString();
        if (!alvo.TipoImpressao.isEmpty())
            imprimir(alvo.TipoImpressao);
        alvo.TipoImpressao.clear();
        return;
    }
    for (;;) {
        alvo.TipoImpressao.clear();
        perguntar(parent, alvo, ciclo.origem);
        const QString tipo = alvo.TipoImpressao;
        if (tipo.isEmpty())
            return;
        // A false result asks again, even for a sale; true ends the loop only when
        // perguntarDepoisDeImprimir is off.
        if (imprimir(tipo) && !ciclo.perguntarDepoisDeImprimir)
            break;
    }
    alvo.TipoImpressao.clear();
}

PerguntaTipoImpressao definirPerguntaTipoImpressao(PerguntaTipoImpressao pergunta)
{
    // Moved out before the new one goes in, so the caller can put the previous function back
    // later.
    PerguntaTipoImpressao anterior = std::move(perguntaAtual());
    perguntaAtual() = std::move(pergunta);
    return anterior;
}

} // namespace documento
