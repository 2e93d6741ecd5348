#pragma once
// TfrmReportPontoEquilibrio: the period's cash book summed by the entry type
// of its accounts, six lines and the break-even point. Never shown.

#include "reports/PontoEquilibrio.h"

#include <QDate>
#include <QObject>

class QWidget;
namespace fb {
class Connection;
} // namespace fb

class TfrmReportPontoEquilibrio : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportPontoEquilibrio(QWidget *parent = nullptr);

    // The date texts as typed; ExibirPor "0" "Valor", "1" "Quantidade"
    // (the captions change, the figures stay money).
    void Imprimir(const QString &DataInicial, const QString &DataFinal, const QString &ExibirPor);

    // Credits of "C" and "R" accounts, debits of "I", "C", "F", "V" and "P";
    // both dates included.
    static relatorios::SomasCaixa somar(fb::Connection &conexao, const QDate &inicial, const QDate &final_);

private:
    QWidget *m_parent;
};
