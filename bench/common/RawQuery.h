#pragma once
// The floor of the search benchmarks: the rows of one query (at most one
// INTEGER parameter) fetched straight through the client library, text into
// QStrings and the other columns as they come, kept in plain vectors.

#include "../common/Bench.h"
#include "../common/RawProducts.h"

#include <QElapsedTimer>

#include <optional>
#include <vector>

namespace bench {

// Milliseconds taken; the row count in *linhas when given.
inline double buscarBruto(RawAttachment &att, const char *sql, std::optional<int> parametro = std::nullopt,
                          size_t *linhas = nullptr)
{
    using namespace Firebird;
    QElapsedTimer timer;
    timer.start();
    ITransaction *tra = att.begin(true);
    IStatement *stmt = att->prepare(att.status(), tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    att.check();
    IMessageMetadata *in = stmt->getInputMetadata(att.status());
    RawMessage entrada(in, att.status());
    if (parametro)
        entrada.setNumber<ISC_LONG>(0, *parametro);
    IMessageMetadata *out = stmt->getOutputMetadata(att.status());
    RawMessage row(out, att.status());
    const size_t colunas = row.type.size();
    std::vector<std::vector<QString>> textos(colunas);
    std::vector<std::vector<double>> reais(colunas);
    std::vector<std::vector<qint64>> inteiros(colunas);
    IResultSet *cursor = stmt->openCursor(att.status(), tra, parametro ? in : nullptr,
                                          parametro ? entrada.buffer.data() : nullptr, out, 0);
    att.check();
    size_t n = 0;
    while (cursor->fetchNext(att.status(), row.buffer.data()) == IStatus::RESULT_OK) {
        ++n;
        for (unsigned c = 0; c < colunas; ++c) {
            const unsigned tipo = row.type[c] & ~1u;
            if (tipo == SQL_VARYING || tipo == SQL_TEXT)
                textos[c].push_back(row.text(c));
            else if (tipo == SQL_DOUBLE)
                reais[c].push_back(row.isNull(c) ? 0 : row.number<double>(c));
            else if (tipo == SQL_TIMESTAMP)
                inteiros[c].push_back(row.isNull(c) ? 0 : row.number<ISC_INT64>(c));
            else
                inteiros[c].push_back(row.isNull(c) ? 0 : row.number<ISC_LONG>(c));
        }
    }
    att.check();
    cursor->close(att.status());
    out->release();
    in->release();
    stmt->free(att.status());
    tra->commit(att.status());
    att.check();
    if (linhas)
        *linhas = n;
    return ms(timer);
}

} // namespace bench
