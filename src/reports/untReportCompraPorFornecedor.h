#pragma once
// TfrmReportCompraPorFornecedor: one supplier's stock-document quantities per
// product and month, the month pivot made in memory (no table is created).
// Never shown.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "reports/LeituraRelatorio.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmReportCompraPorFornecedor : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportCompraPorFornecedor(QWidget *parent = nullptr);
    ~TfrmReportCompraPorFornecedor() override;

    // Tipo "0" the period, "1" the year Ano; TipoLancamento 0 "Tudo", 1 "NF",
    // 2 "NB"; Exibir 0 entries, 1 exits. The texts as typed.
    void Imprimir(const QString &Tipo, const QString &DataInicial, const QString &DataFinal,
                  const QString &CodigoFornecedor, const QString &NomeFornecedor, const QString &CodigoGrupo,
                  const QString &Ano, int TipoLancamento, int Exibir);

    // The twelve monthly selects joined by UNION ALL, each carrying every
    // condition with the same parameters.
    static relatorios::Selecao consulta(bool anual, const QDate &inicial, const QDate &final_, int ano,
                                                  const QString &fornecedor, const QString &grupo, int tipoLancamento,
                                                  int exibir);

    ds::ClientDataSet &clntdtstRelatorio() { return *m_cliente; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
};
