#pragma once
// TfrmReportOrcamentoFuncionario: the sales each user recorded, with the
// commission on them.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportOrcamentoFuncionario : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // The hours are a time-of-day window, only when both are filled.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Usuario, const QString &HoraIni,
                  const QString &HoraFim, int Status);

    // Null when an hour is no time (its message shown).
    static std::optional<relatorios::ConsultaRelatorio> consulta(const QDate &inicial, const QDate &final_,
                                                                 const QString &usuario, const QString &horaIni,
                                                                 const QString &horaFim, int status,
                                                                 QString *mensagem = nullptr);
    // The layout the commission report shares: one group per seller
    // (`chave`), headed by `cabecalho`.
    static qel::report::Report layout(const QString &titulo, const QString &chave, const QString &cabecalho);
};
