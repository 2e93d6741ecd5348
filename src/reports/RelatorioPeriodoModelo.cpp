#include "reports/RelatorioPeriodoModelo.h"

#include "data/untDados.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/report/template/ReportDesigner.h"

namespace relatorios {

void imprimirModeloPeriodo(const ModeloPeriodo &modelo, const ConsultaModelo &consulta, const QString &periodo,
                           qel::report::RowSet &linhas, QWidget *parent)
{
    // The trade name read once, not joined into the rows: a company table of
    // no row or of two neither empties nor doubles the report.
    lerLinhas(Dados->Conexao, consulta, linhas, {}, {{QStringLiteral("FANTASIA"), nomeFantasia(Dados->Conexao)}});
    auto relatorio = modelos::carregar(modelo.arquivo);
    relatorio->addDataset(modelo.conjunto, &linhas);
    relatorio->setValueRequest([periodo](const QString &nome) -> std::optional<QVariant> {
        if (nome.compare(u"PERIODO", Qt::CaseInsensitive) == 0)
            return periodo;
        return std::nullopt;
    });
    qel::report::showOfferingEdit(*relatorio, parent, modelos::oferta(modelo.arquivo));
}

} // namespace relatorios
