/*
 * Turns record objects into parameterised SELECT, INSERT, UPDATE and DELETE statements for MySQL,
 * and result rows back into record objects. A read goes from SelectPadrao, optionally through
 * MontarFiltros, to LerLinhas, which fills one new object per row and marks it as recorded. A
 * write starts in PostBase, which picks the operation from the record's state, and runs through
 * ExecutarPreparado. The recorded values and the Gravado flag set by MarkAsRecorded link the two
 * halves: UpdateBase uses them to find changed columns, and UpdateBase and DeleteBase to find the
 * stored row. Exceptions from the database work end up as text in the result's message.
 */
#include "core/uBLO.h"

#include "core/UFuncoesBanco.h"
#include "core/UReferencias.h"

#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Also decides which columns UpdateBase may put in SET, so a kind added here becomes both selected
// and updatable.
bool NaSelect(TKeyField k) { return k == TKeyField::AutoInc || k == TKeyField::PrimaryKey || k == TKeyField::Normal; }
// The columns that identify a row in the WHERE of UPDATE and DELETE. A record without one can be
// neither updated nor deleted.
bool EhChave(TKeyField k) { return k == TKeyField::AutoInc || k == TKeyField::PrimaryKey; }


// Quoting lets a column whose name is a MySQL reserved word stand in the statement.
QString Crase(const QString& nome) { return QLatin1Char('`') + nome + QLatin1Char('`'); }

// Prepares and runs the statement with its values; raises with the server's text.
void PrepararEExecutar(QSqlQuery& q, const QString& sql, const QVariantList& valores) {
  ExecutarSQLPreparado(q, sql, valores);
}

// A value as bound in place of the column's SQL literal.
QVariant Parametro(const TBaseField& f, bool gravado) {
  // gravado picks the value last read or written instead of the current one; conditions that must
  // match the stored row need the former, SET and VALUES the latter.
  const QVariant v = gravado ? f.GetRecordedValue() : f.GetValue();
  switch (f.FieldType()) {
    case TFieldType::Enum:
    case TFieldType::Integer:
    case TFieldType::Int64:
      return QVariant(v.toLongLong());
    case TFieldType::String:
      return QVariant(v.toString());
    case TFieldType::Currency:
      // Amounts travel as decimal text, so no binary floating-point rounding comes in on the way
      // to the server.
      return QVariant(CampoUtil::CurrencySQL(v.value<Currency>()));
    case TFieldType::Boolean:
      return QVariant(v.toBool() ? QStringLiteral("S") : QStringLiteral("N"));
    case TFieldType::Date:
      return QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case TFieldType::Time:
      return QVariant(v.toTime().toString(QStringLiteral("hh:mm:ss")));
    case TFieldType::DateTime:
      return QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case TFieldType::Unknown:
      break;
  }
  return QVariant(CampoUtil::VarToStr(v));
}

// A result value in the form the column takes it.
QVariant LerValor(const QVariant& v, TFieldType tipo) {
  // Raises EConvertError when a number can't be read, which LerLinhas reports together with the
  // column's name. Callers deal with NULL beforehand.
  switch (tipo) {
    case TFieldType::Enum:
    case TFieldType::Integer:
    case TFieldType::Int64: {
      bool ok = false;
      const qlonglong n = v.toLongLong(&ok);
      if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
      // The variant's type follows the column: int for Integer, qlonglong for Int64 and Enum.
      return tipo == TFieldType::Integer ? QVariant(int(n)) : QVariant(n);
    }
    case TFieldType::Currency: {
      bool ok = false;
      const Currency c = Currency::FromString(v.toString(), &ok);
      if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor monetário válido").arg(v.toString()));
      return QVariant::fromValue(c);
    }
    case TFieldType::String:
    // A Boolean column is stored as "S" or "N", so its text is handed on as it is and
    // SetValueBySQL does the interpreting.
    case TFieldType::Boolean:
      return QVariant(v.toString());
    case TFieldType::Date:
    case TFieldType::Time:
    case TFieldType::DateTime:
    case TFieldType::Unknown:
      break;
  }
  return v;
}

}  // namespace

// The text itself is the key of the cache, so statements must keep values out of it: a literal in
// the text would add one more prepared statement per value. The returned query belongs to the
// cache and should be used at once, before the same text runs again.
QSqlQuery& TBLOBase::ExecutarPreparado(const QString& sql, const QVariantList& valores) {
  // Each kept statement runs on the session the connection has now.
  std::unique_ptr<TConsultaMantida>& q = fPreparados[sql];
  if (!q) q = std::make_unique<TConsultaMantida>(fConector.numericalPrecisionPolicy());
  try {
    return q->Executar(fConector, sql, valores);
  } catch (...) {
    // A statement that failed is dropped, so the next call with this text prepares a new one. The
    // erase also destroys what q refers to, hence nothing touches q afterwards.
    fPreparados.erase(sql);
    throw;
  }
}

// Must run only after the database has accepted the values. Called earlier, it would make
// UpdateBase see no difference and leave the edits unsaved.
void TBLOBase::MarkAsRecorded(TDto& obj) {
  for (const auto& c : obj.Columns()) c.Field->MarkAsRecorded();
  obj.SetState(TState::Ready);
  // From here on UpdateBase writes only differences, and DeleteBase looks for the row by its
  // recorded key.
  obj.SetGravado(true);
}

// Booleans and amounts keep their own type here because MontarFiltros recognises them by type and
// converts them; dates and times leave as text and pass through it unchanged.
QVariant TBLOBase::ValorDoFiltro(const TBaseField& campo) {
  const QVariant v = campo.GetValue();
  switch (campo.FieldType()) {
    case TFieldType::Enum:
    case TFieldType::Integer:
      return QVariant(int(v.toLongLong()));
    case TFieldType::Int64:
      return QVariant(v.toLongLong());
    case TFieldType::Currency:
      return v;
    case TFieldType::String:
      return QVariant(v.toString());
    case TFieldType::Boolean:
      return QVariant(v.toBool());
    case TFieldType::Date:
      // The zero day stands for "no date" and becomes an empty string instead of a formatted date.
      return QVariant(v.toDate() == CampoUtil::DiaZero() ? QString() : v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case TFieldType::Time:
      return QVariant(v.toTime().toString(QStringLiteral("hh:mm:ss")));
    case TFieldType::DateTime:
      return QVariant(v.toDateTime() == CampoUtil::DataHoraZero()
                          ? QString()
                          : v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case TFieldType::Unknown:
      break;
  }
  return v;
}

// For a table t with columns a and b the lines are "SELECT", "  t.a,", "  t.b", "FROM t". The FROM
// line comes last so that MontarFiltros can append WHERE directly.
QStringList TBLOBase::SelectPadrao(const TDto& modelo) {
  const QString tabela = modelo.GetTableName();
  QStringList linhas{QStringLiteral("SELECT")};
  for (const auto& c : modelo.Columns()) {
    const TBaseField& f = *c.Field;
    if (f.FieldName().isEmpty() || !NaSelect(f.KeyField())) continue;
    linhas << QStringLiteral("  ") + tabela + QLatin1Char('.') + f.FieldName() + QLatin1Char(',');
  }
  // Removes the comma after the last column. The size test keeps a record without selectable
  // columns from losing the final letter of "SELECT".
  if (linhas.size() > 1) linhas.last().chop(1);
  linhas << QStringLiteral("FROM ") + tabela;
  return linhas;
}

// Appends to sql and valores in step, one "?" per value. On refusal both may already hold part of
// the clause, so the caller must discard them. An empty filter list would leave a bare WHERE;
// SelectBy turns it away beforehand.
bool TBLOBase::MontarFiltros(const TDto& modelo, const std::vector<TFiltro>& filtros, QStringList& sql,
                             QVariantList& valores, QString& mensagem) {
  const QString tabela = modelo.GetTableName();
  // Only the record's own columns may be named: the name goes into the text.
  auto aceito = [&](const QString& nome) {
    // The table prefix is dropped only for the comparison: with table itens, "itens.valor" is
    // checked as "valor", while the SQL line keeps the name as the caller wrote it.
    QString n = nome.trimmed();
    if (n.startsWith(tabela + QLatin1Char('.'), Qt::CaseInsensitive)) n = n.mid(tabela.size() + 1);
    for (const auto& c : modelo.Columns())
      if (!c.Field->FieldName().isEmpty() && c.Field->FieldName().compare(n, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  sql << QStringLiteral("WHERE");
  bool primeiro = true;
  for (const auto& [nome, valor] : filtros) {
    if (!aceito(nome)) {
      mensagem = QStringLiteral("%1: o campo \"%2\" não pertence à tabela.").arg(tabela, nome);
      return false;
    }
    QString linha = (primeiro ? QStringLiteral("  ") : QStringLiteral("  AND ")) + nome.trimmed();
    primeiro = false;
    QVariant v = valor;
    // The conversion follows the type of the value, not of the column, so a bool becomes "S" or
    // "N" whichever column it is compared with.
    switch (valor.typeId()) {
      case QMetaType::Bool:
        v = QVariant(valor.toBool() ? QStringLiteral("S") : QStringLiteral("N"));
        break;
      case QMetaType::QDate:
        v = QVariant(valor.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        break;
      case QMetaType::QTime:
        v = QVariant(valor.toTime().toString(QStringLiteral("hh:mm:ss")));
        break;
      case QMetaType::QDateTime:
        v = QVariant(valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        break;
      default:
        // Currency is a registered type with no constant of its own for a case label, so it is
        // recognised here. The exact type test keeps numbers and strings that merely convert to
        // Currency as they are.
        if (valor.canConvert<Currency>() && valor.metaType() == QMetaType::fromType<Currency>())
          v = QVariant(CampoUtil::CurrencySQL(valor.value<Currency>()));
        break;
    }
    linha += QStringLiteral(" = ?");
    sql << linha;
    valores << v;
  }
  return true;
}

bool TBLOBase::LerLinhas(const QStringList& sql, const QVariantList& valores,
                         const std::function<std::unique_ptr<TDto>()>& novo,
                         const std::function<void(std::unique_ptr<TDto>)>& adicionar, const TDto* registro,
                         QString& mensagem) {
  // Names the column being worked on, so that the catch block can put it in the message. It is
  // cleared between steps to keep a later error from blaming the wrong column.
  QString coluna;
  try {
    QSqlQuery q(fConector);
    // Rows are visited once and in order, so the driver need not cache the whole result.
    q.setForwardOnly(true);
    PrepararEExecutar(q, sql.join(QLatin1Char('\n')), valores);
    const QSqlRecord rec = q.record();
    // The result column of each of the record's columns, found on the first
    // row (every record of the class has the same columns): -1 when not read.
    std::vector<int> posicoes;
    std::vector<TFieldType> tipos;
    QStringList nomes;
    bool resolvido = false;
    while (q.next()) {
      std::unique_ptr<TDto> obj = novo();
      const auto& colunas = obj->Columns();
      if (!resolvido) {
        for (const auto& c : colunas) {
          const TBaseField& f = *c.Field;
          int i = -1;
          // Calculated columns have no counterpart in the table and are not looked for. Other
          // named columns, ForeignField and Unknown kinds included, must be in the result.
          if (!f.FieldName().isEmpty() && f.KeyField() != TKeyField::Calculated) {
            coluna = f.FieldName();
            i = rec.indexOf(f.FieldName());
            if (i < 0) throw Exception(QStringLiteral("Campo %1 não encontrado no resultado").arg(f.FieldName()));
            // A column of unknown type has to be present but is never loaded.
            if (f.FieldType() == TFieldType::Unknown) i = -1;
          }
          // One entry is added for each column, even those not read, so index k means the same
          // column in all three lists and in colunas.
          posicoes.push_back(i);
          tipos.push_back(f.FieldType());
          nomes << f.FieldName();
        }
        coluna.clear();
        resolvido = true;
      }
      for (size_t k = 0; k < colunas.size() && k < posicoes.size(); ++k) {
        const int i = posicoes[k];
        if (i < 0) continue;
        const QVariant v = q.value(i);
        // NULL leaves the field as the record's constructor set it.
        if (v.isNull()) continue;
        coluna = nomes[qsizetype(k)];
        colunas[k].Field->SetValueBySQL(LerValor(v, tipos[k]));
      }
      coluna.clear();
      // Makes the loaded values the baseline for later edits. It has to come after the last
      // SetValueBySQL and before the object is handed over.
      MarkAsRecorded(*obj);
      adicionar(std::move(obj));
    }
    return true;
  } catch (const std::exception& e) {
    // registro serves only to name the table in the message and may be null. A bad amount in table
    // itens gives "itens.valor: " followed by the error text.
    QString m = registro ? registro->GetTableName() : QString();
    if (!coluna.isEmpty()) m += QLatin1Char('.') + coluna;
    mensagem = m + QStringLiteral(": ") + MensagemDe(e);
    return false;
  }
}

// obj only selects the action. The work goes through the virtual DoInsert, DoUpdate and DoDelete,
// so that a subclass's own Insert, Update or Delete is also used by Post.
TReturnBoolean TBLOBase::PostBase(TDto* obj) {
  TReturnBoolean r;
  if (!obj) {
    r.Mensage = QStringLiteral("Nenhum registro informado.");
    return r;
  }
  switch (obj->State()) {
    case TState::New:
    case TState::Insert:
      return DoInsert();
    case TState::Update:
      return DoUpdate();
    case TState::Delete:
      return DoDelete();
    case TState::Ready:
    // Nothing is pending for these states, so the call succeeds without touching the database.
    // Posting the same record twice therefore writes once.
    case TState::Excluded:
      r.HasError = false;
      r.Value = true;
      return r;
  }
  return r;
}

TReturnBoolean TBLOBase::InsertBase(TDto* obj) {
  TReturnBoolean r;
  // Cleared first and set only after success, so SQL() is empty after a failed insert.
  fSql.clear();
  if (!obj) {
    r.Mensage = QStringLiteral("Nenhum registro informado.");
    return r;
  }
  const QString tabela = obj->GetTableName();
  try {
    std::vector<uint16_t> escritas;  // positions of the columns written, the key of the statement's text
    QVariantList valores;
    std::vector<std::pair<TBaseField*, int>> chaves;  // AutoInc columns and their place among the values
    const auto& todas = obj->Columns();
    for (size_t posicao = 0; posicao < todas.size(); ++posicao) {
      TBaseField& f = *todas[posicao].Field;
      const TKeyField k = f.KeyField();
      if (f.FieldName().isEmpty() || k == TKeyField::Unknown || k == TKeyField::ForeignField ||
          k == TKeyField::Calculated || f.FieldType() == TFieldType::Unknown)
        continue;
      // An AutoInc column of another type gets no reserved key and is treated like an ordinary
      // column below.
      if (k == TKeyField::AutoInc && (f.FieldType() == TFieldType::Integer || f.FieldType() == TFieldType::Int64)) {
        // The key always comes from getId, whatever the record held.
        chaves.emplace_back(&f, int(valores.size()));
      } else if (f.IsNull()) {
        // A null column is left out of the statement, which lets the table's default apply.
        continue;
      }
      // escritas and valores grow together: entry i of one describes entry i of the other. For a
      // generated key the value added now is a placeholder, replaced through its index in chaves.
      escritas.push_back(uint16_t(posicao));
      valores << Parametro(f, false);
    }
    if (escritas.empty()) {
      r.Mensage = tabela + QStringLiteral(": Não existem campos para inserir");
      return r;
    }
    if (valores.isEmpty()) {
      r.Mensage = tabela + QStringLiteral(": Não existem dados para inserir");
      return r;
    }
    // Records with different null columns need different texts: positions {0, 2} and {0, 1, 2}
    // each get their own. Later records with the same set reuse the text, and through it the
    // prepared statement.
    QString& sql = fInsercoes[tabela][escritas];
    if (sql.isEmpty()) {
      QStringList colunas, marcas;
      for (uint16_t p : escritas) {
        colunas << Crase(todas[p].Field->FieldName());
        marcas << QStringLiteral("?");
      }
      sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }
    // At most four attempts: a primary key collision on attempts 1 to 3 draws new keys, and one on
    // attempt 4 is raised. Any other error, or a record without generated keys, ends the loop at
    // once.
    for (int tentativa = 1;; ++tentativa) {
      for (auto& [f, indice] : chaves) {
        // Keys come from the process's reserve, kChavesPorReserva at a time.
        const std::int64_t id = ChaveDaReservaDe(fConector, tabela);
        // The key goes into the record as well as into the bound values, so the caller can read it
        // after the insert.
        f->SetValueBySQL(LerValor(QVariant(qlonglong(id)), f->FieldType()));
        valores[indice] = Parametro(*f, false);
      }
      try {
        ExecutarPreparado(sql, valores);
        break;
      } catch (const Exception& e) {
        // A row written with a key of its own (not through getId) holds the
        // key: the rest of the reservation is left and new keys are taken.
        if (chaves.empty() || tentativa >= 4 || !e.Message().contains(QStringLiteral("Duplicate entry")) ||
            !e.Message().contains(QStringLiteral("PRIMARY")))
          throw;
        DescartarChavesReservadas(fConector, tabela);
      }
    }
    MarkAsRecorded(*obj);
    fSql = sql;
    r.HasError = false;
    r.Value = true;
  } catch (const std::exception& e) {
    r.Mensage = tabela + QStringLiteral(": ") + MensagemDe(e);
  }
  return r;
}

TReturnBoolean TBLOBase::UpdateBase(TDto* obj) {
  TReturnBoolean r;
  fSql.clear();
  if (!obj) {
    r.Mensage = QStringLiteral("Nenhum registro informado.");
    return r;
  }
  const QString tabela = obj->GetTableName();
  try {
    QStringList atribuicoes, chaves;
    QVariantList valoresSet, valoresChave;
    bool temChave = false;
    // A record that was read writes only what changed since, and only onto
    // a row whose changed columns still hold what was read: a column another
    // station changed since is never overwritten.  One built by hand writes
    // every column it holds.
    const bool lido = obj->Gravado();
    // A record read with key 7 and descricao changed from "A" to "B" gives SET `descricao` = ?
    // WHERE `idItem` = ? AND `descricao` <=> ?, with the values "B", 7, "A".
    for (const auto& c : obj->Columns()) {
      const TBaseField& f = *c.Field;
      if (f.FieldName().isEmpty() || !NaSelect(f.KeyField())) continue;
      // For a read record, null on both sides is no change, and null on one side only is a change.
      // For one built by hand, a null column is written as NULL, and any other only when its SQL
      // form differs from the recorded one.
      const bool mudou = lido ? f.IsNull() != f.RecordedIsNull() ||
                                    (!f.IsNull() && f.GetValueToSQL() != f.GetRecordedValueToSQL())
                              : f.IsNull() || f.GetValueToSQL() != f.GetRecordedValueToSQL();
      if (mudou) {
        if (f.IsNull()) {
          atribuicoes << f.FieldName() + QStringLiteral(" = NULL");
        } else {
          atribuicoes << Crase(f.FieldName()) + QStringLiteral(" = ?");
          valoresSet << Parametro(f, false);
        }
      }
      if (EhChave(f.KeyField())) {
        // The value as last read or written, so that a changed key still finds the row.
        chaves << Crase(f.FieldName()) + QStringLiteral(" = ?");
        valoresChave << Parametro(f, true);
        temChave = true;
      } else if (mudou && lido) {
        // "= NULL" never matches in SQL, so a column that was read as null needs IS NULL and binds
        // no value.
        if (f.RecordedIsNull()) {
          chaves << Crase(f.FieldName()) + QStringLiteral(" IS NULL");
        } else {
          chaves << Crase(f.FieldName()) + QStringLiteral(" <=> ?");
          valoresChave << Parametro(f, true);
        }
      }
    }
    // Having nothing to write is not an error: HasError is false, and the message tells this case
    // from a real update.
    if (atribuicoes.isEmpty()) {
      r.HasError = false;
      r.Mensage = tabela + QStringLiteral(": Não existem campos para atualizar");
      return r;
    }
    if (!temChave) {
      r.Mensage = tabela + QStringLiteral(": Não existem existem campos primários");
      return r;
    }
    QStringList linhas{QStringLiteral("UPDATE ") + tabela, QStringLiteral("SET"), atribuicoes.first()};
    for (int i = 1; i < atribuicoes.size(); ++i) linhas << QLatin1Char(',') + atribuicoes[i];
    linhas << QStringLiteral("WHERE") << chaves.first();
    for (int i = 1; i < chaves.size(); ++i) linhas << QStringLiteral("AND ") + chaves[i];
    const QString sql = linhas.join(QLatin1Char('\n'));
    // SET comes before WHERE in the text, so its values must be bound first; the two lists are
    // kept apart until here for that reason.
    QSqlQuery& q = ExecutarPreparado(sql, valoresSet + valoresChave);
    // The connection counts the rows found (CLIENT_FOUND_ROWS): none means
    // that the row read is gone or has another key now.  Nothing is marked:
    // the record keeps every value typed.
    if (q.numRowsAffected() == 0) throw Exception(MensagemRegistroAlterado());
    MarkAsRecorded(*obj);
    fSql = sql;
    r.HasError = false;
    r.Value = true;
  } catch (const std::exception& e) {
    r.Mensage = tabela + QStringLiteral(": ") + MensagemDe(e);
  }
  return r;
}

TReturnBoolean TBLOBase::DeleteBase(TDto* obj) {
  TReturnBoolean r;
  fSql.clear();
  if (!obj) {
    r.Mensage = QStringLiteral("Nenhum registro informado.");
    return r;
  }
  const QString tabela = obj->GetTableName();
  try {
    QStringList chaves;
    QVariantList valores;
    for (const auto& c : obj->Columns()) {
      const TBaseField& f = *c.Field;
      // Only key columns take part, so a change another station made to an ordinary column does
      // not stop the delete, unlike in UpdateBase.
      if (f.FieldName().isEmpty() || !EhChave(f.KeyField())) continue;
      chaves << Crase(f.FieldName()) + QStringLiteral(" = ?");
      // The row that was read, even when its key was edited since; a record
      // built by hand (never read) names its row by its current key.
      valores << Parametro(f, obj->Gravado());
    }
    if (chaves.isEmpty()) {
      r.Mensage = tabela + QStringLiteral(": Não existem campos primários");
      return r;
    }
    // A row that other rows point at stays, and the refusal names them.
    const QString motivo = MotivoParaNaoApagar(fConector, tabela, [&](const QString& coluna) {
      for (const auto& c : obj->Columns())
        if (c.Field->FieldName().compare(coluna, Qt::CaseInsensitive) == 0 && !c.Field->IsNull())
          return Parametro(*c.Field, obj->Gravado());
      // An invalid value tells the check that the record has no such column or holds null in it.
      return QVariant();
    });
    // Checked before the DELETE is built, so a refused record keeps its state and the reason
    // reaches the caller without the table prefix.
    if (!motivo.isEmpty()) {
      r.Mensage = motivo;
      return r;
    }
    QStringList linhas{QStringLiteral("DELETE FROM ") + tabela, QStringLiteral("WHERE"), chaves.first()};
    for (int i = 1; i < chaves.size(); ++i) linhas << QStringLiteral("AND ") + chaves[i];
    const QString sql = linhas.join(QLatin1Char('\n'));
    QSqlQuery& q = ExecutarPreparado(sql, valores);
    // No row with this key is left, so the record must not be marked as deleted; the throw goes to
    // the catch below and becomes the message.
    if (q.numRowsAffected() == 0) throw Exception(MensagemRegistroAlterado());
    // The object itself survives with its values. Excluded makes a later PostBase do nothing.
    obj->SetState(TState::Excluded);
    fSql = sql;
    r.HasError = false;
    r.Value = true;
  } catch (const std::exception& e) {
    r.Mensage = tabela + QStringLiteral(": ") + MensagemDe(e);
  }
  return r;
}
