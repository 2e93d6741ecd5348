#pragma once
// The shop's report templates: every template file name the program loads,
// the datasets (report names and fields) and the variables each one is given,
// and a working built-in layout for each, used whenever the file in the
// report folder is missing or not in our format. A template reaches the
// report folder only when the user saves it from the designer.

#include "platform/report/template/ReportDesigner.h"
#include "platform/report/template/TemplateReport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace modelos {

struct Conjunto {
    QString nome;       // report name, e.g. "frxDBDataset1"
    QStringList campos;
};

struct Modelo {
    QString arquivo;    // "Carne.fr3"
    QString descricao;  // what prints with it
    QList<Conjunto> conjuntos;
    QList<qel::report::TemplateVariable> variaveis;
};

const QList<Modelo> &todos();
const Modelo *modelo(const QString &arquivo); // any letter case; nullptr when unknown

// The built-in layout of that file name (an empty A4 report for an unknown name).
qel::report::Template padrao(const QString &arquivo);

// What the designer offers for that template: its datasets and variables,
// "Salvar como" in the report folder under the expected name.
qel::report::DesignOffer oferta(const QString &arquivo);

// The template as the next print uses it: read from the report folder, the
// built-in layout (with the message in `mensagem`) when the file cannot be used.
std::unique_ptr<qel::report::TemplateReport> carregar(const QString &arquivo, QString *mensagem = nullptr);

// "Editar Relatório": the designer on the file of the report folder. True when saved.
bool editar(const QString &arquivo, QWidget *parent = nullptr);

} // namespace modelos
