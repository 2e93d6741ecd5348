#pragma once
// TfrmReportEtiquetaEnderecamento: the address labels, two per row on a
// sheet of labels. Never shown: it lays the labels out and previews them.

#include "platform/report/ReportModel.h"
#include "reports/EtiquetaEnderecoRules.h"

#include <QObject>

class QWidget;

class TfrmReportEtiquetaEnderecamento : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportEtiquetaEnderecamento(QWidget *parent = nullptr);

    // Previews the addresses from label position Inicio (a whole number; the
    // positions before it stay blank), in their order, on the sheet of the
    // settings file. False, after the message, when the settings hold no
    // usable geometry; nothing is printed then.
    bool Imprimir(const QList<etiquetas::Endereco> &enderecos, const QString &Inicio);

    // The layout on a sheet of that geometry.
    static qel::report::Report layout(const etiquetas::Geometria &geometria);

private:
    QWidget *m_parent;
};
