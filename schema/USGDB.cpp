#include "schema/USGDB.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "core/UString.h"
#include "schema/UBackupRestore.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <atomic>

namespace {

QString Chave(const QString& a, const QString& b = {}) {
  return b.isNull() ? a.toLower() : a.toLower() + QLatin1Char('\n') + b.toLower();
}

ESQLErro ErroDaConsulta(const QSqlError& erro) {
  bool ok = false;
  const int codigo = erro.nativeErrorCode().toInt(&ok);
  return ESQLErro(TextoDoErro(erro), ok ? codigo : 0);
}

// Runs the body; any error becomes a new Exception (or ESQLErro with the same
// code) whose message is the label, a carriage return and the caught message.
template <class F>
void Rotulado(const QString& rotulo, F&& corpo) {
  try {
    corpo();
  } catch (const ESQLErro& e) {
    throw ESQLErro(Exception::Rethrown(rotulo, e), e.Codigo);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(rotulo, e));
  }
}

QString ListaColunas(const QStringList& nomes) {
  QStringList q;
  for (const QString& n : nomes) q << EntreCrases(n);
  return QLatin1Char('(') + q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void SalvarComando(const QString& arquivo, const QString& sql) {
  try {
    SalvarNoLog(arquivo, QStringList{sql});
  } catch (...) {
    // the log is a help for the support; its failure must not hide the real error
  }
}

}  // namespace

QString TipoMySQL(const TCampo& campo) {
  switch (campo.Tipo) {
    case tpInteger: return QStringLiteral("INT");
    case tpString: return QStringLiteral("VARCHAR(%1)").arg(campo.Tamanho);
    case tpBigInt: return QStringLiteral("BIGINT");
    case tpFloat: return QStringLiteral("FLOAT");
    case tpDecimal: return QStringLiteral("DECIMAL(%1, %2)").arg(campo.Tamanho).arg(int(campo.Decimais));
    case tpBool: return QStringLiteral("BOOLEAN");
    case tpDate: return QStringLiteral("DATE");
    case tpTime: return QStringLiteral("TIME");
    case tpText: return QStringLiteral("TEXT");
    case tpMediumText: return QStringLiteral("MEDIUMTEXT");
    case tpSmallInt: return QStringLiteral("INT(4)");
    case tpTinyInt: return QStringLiteral("TINYINT");
    case tpDateTime: return QStringLiteral("DATETIME");
    case tpTimeStampUp: return QStringLiteral("TIMESTAMP");
    case tpLogBlob: return QStringLiteral("LONGBLOB");
  }
  return {};
}

QString AcaoMySQL(TOption opcao) {
  switch (opcao) {
    case TOption::NoAction: return QStringLiteral("No Action");
    case TOption::Cascade: return QStringLiteral("Cascade");
    case TOption::SetNull: return QStringLiteral("Set Null");
    case TOption::Restrict:
    case TOption::SetDefault: return QStringLiteral("Restrict");
  }
  return QStringLiteral("Restrict");
}


QString TrocarSchema(const QString& sql, const QString& schema) {
  // Inside back-quotes or a string literal the name goes as it is; anywhere
  // else it is an identifier of its own and is back-quoted, so that a name
  // the server reads as a number or a reserved word ("2024", "dual") works.
  static const QRegularExpression marca(QStringLiteral(":schema"), QRegularExpression::CaseInsensitiveOption);
  const QString quotado = EntreCrases(schema);
  QString t;
  t.reserve(sql.size());
  qsizetype ultimo = 0;
  for (auto it = marca.globalMatch(sql); it.hasNext();) {
    const auto m = it.next();
    const qsizetype i = m.capturedStart();
    t += QStringView(sql).mid(ultimo, i - ultimo);
    const QChar antes = i > 0 ? sql.at(i - 1) : QChar();
    const bool citado = antes == QLatin1Char('`') || antes == QLatin1Char('"') || antes == QLatin1Char('\'');
    t += citado ? schema : quotado;
    ultimo = m.capturedEnd();
  }
  t += QStringView(sql).mid(ultimo);
  return t;
}

bool ErroToleradoExtras(int codigo, const QString& mensagem) {
  return codigo == 1060 || codigo == 1061 || codigo == 1091 ||
         (codigo == 1025 && mensagem.contains(QStringLiteral("errno: 152")));
}

bool NomeSchemaValido(const QString& nome) {
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
  return valido.match(nome).hasMatch();
}

TMysql::TMysql(const QString& hostName, const QString& user, const QString& password, int port)
    : FHost(hostName), FUsuario(user), FSenha(password), FPorta(port) {
  static std::atomic<int> contador{0};
  FConnector = QStringLiteral("TMysql_%1").arg(contador++);
  try {
    Rotulado(QStringLiteral("TMysql.Create:"), [&] {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), FConnector);
    db.setHostName(hostName);
    db.setPort(port);
    db.setUserName(user);
    db.setPassword(password);
    db.setDatabaseName(QStringLiteral("information_schema"));
    db.setConnectOptions(QStringLiteral("CLIENT_COMPRESS=1"));
    if (!db.open()) throw ErroDaConsulta(db.lastError());
    QSqlQuery isolamento(db);
    if (!isolamento.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")))
      throw ErroDaConsulta(isolamento.lastError());
    // The reads start empty: the schema is known only after CriarDB.
    });
  } catch (...) {
    QSqlDatabase::removeDatabase(FConnector);
    throw;
  }
}

TMysql::~TMysql() {
  Finish();
  QSqlDatabase::removeDatabase(FConnector);
}

// The adapter's texts are steps of the build: each is painted at once,
// without the reading pause of the other start-up texts.
void TMysql::Status(const QString& texto) const { EscreverLabelStatus(texto, true); }

namespace {

// A statement that only sets a session variable or takes or frees a named
// lock: it changes no table, and no condition of a script reads what it set.
bool SoSessao(const QString& sql) {
  static const QRegularExpression sessao(
      QStringLiteral("^\\s*(SET\\s+@[A-Za-z0-9_]+\\s*=\\s*(NULL|[0-9]+)\\s*|SELECT\\s+(GET_LOCK|RELEASE_LOCK)\\s*\\([^;]*\\))$"),
      QRegularExpression::CaseInsensitiveOption);
  return sessao.match(sql).hasMatch();
}

// How many conditions one combined read takes after the first one: a few,
// so that a build that runs many scripts does not read the rest again each time.
constexpr size_t kCondicoesPorLeitura = 16;
constexpr int kLeiturasCompletas = 3;

}  // namespace

void TMysql::Executar(const QString& sql) {
  QSqlDatabase db = QSqlDatabase::database(FConnector, false);
  QSqlQuery q(db);
  // The conditions read ahead may no longer hold once this has run (or failed midway).
  if (!SoSessao(sql)) {
    fCondicoes.clear();
    fCondicoesSozinhas.clear();
  }
  if (!q.exec(TrocarSchema(sql, FSchema))) throw ErroDaConsulta(q.lastError());
  ++fComandos;
  if (const int parar = PararAposComando.load(); parar > 0 && fComandos >= parar)
    throw EConstrucaoInterrompida(QStringLiteral("Construção interrompida após o comando %1:\r%2").arg(fComandos).arg(sql));
}

QSet<QString> TMysql::Ler(const QString& sql, int colunaTabela, bool comTabelas) const {
  QSet<QString> resultado;
  if (FSchema.isEmpty()) return resultado;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) throw ErroDaConsulta(q.lastError());
  q.bindValue(QStringLiteral(":schema"), FSchema);
  if (!q.exec()) throw ErroDaConsulta(q.lastError());
  while (q.next()) {
    const QString tabela = q.value(colunaTabela).toString();
    const QString nome = q.value(1 - colunaTabela).toString();
    resultado.insert(Chave(tabela, nome));
    if (comTabelas) resultado.insert(Chave(tabela));
  }
  return resultado;
}

void TMysql::AnteciparCondicoes(const std::vector<const TExtras*>& Extras) {
  fOrdemExtras = Extras;
  fPosicaoExtra.clear();
  for (size_t i = 0; i < fOrdemExtras.size(); ++i)
    if (!fPosicaoExtra.contains(fOrdemExtras[i])) fPosicaoExtra.insert(fOrdemExtras[i], i);
  fCondicoes.clear();
  fCondicoesSozinhas.clear();
  fAntecipar = !fOrdemExtras.empty();
  fLeiturasCompletas = 0;
}

bool TMysql::LerCondicoes(size_t inicio, size_t quantos) {
  QStringList colunas;
  std::vector<const TExtras*> lidos;
  for (size_t i = inicio; i < fOrdemExtras.size() && lidos.size() < quantos; ++i) {
    const TExtras* e = fOrdemExtras[i];
    if (fCondicoes.contains(e) || fCondicoesSozinhas.contains(e)) continue;
    // The value of the column in the first row of the condition; NULL (read
    // as empty text) when there is no row.
    colunas << QStringLiteral("  (SELECT %1 FROM (\r\n%2\r\n) AS c LIMIT 1) AS %3")
                   .arg(EntreCrases(e->CampoRetConsulta), TrocarSchema(e->SQLConsulta.join(kCRLF), FSchema),
                        EntreCrases(QStringLiteral("c%1").arg(lidos.size())));
    lidos.push_back(e);
  }
  if (lidos.empty()) return true;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT\r\n") + colunas.join(QStringLiteral(",\r\n"))) || !q.next()) return false;
  // A NULL is either no row (empty text) or a NULL value (the default of
  // the column's type): that condition is read on its own in its turn.
  for (size_t i = 0; i < lidos.size(); ++i) {
    const QVariant v = q.value(int(i));
    if (v.isNull())
      fCondicoesSozinhas.insert(lidos[i]);
    else
      fCondicoes.insert(lidos[i], v.toString());
  }
  return true;
}

bool TMysql::CondicaoAntecipada(const TExtras& Extra, QString& valor) {
  if (!fAntecipar || Extra.CampoRetConsulta.isEmpty() || Extra.SQLConsulta.isEmpty()) return false;
  const auto pos = fPosicaoExtra.constFind(&Extra);
  if (pos == fPosicaoExtra.cend()) return false;
  if (fCondicoesSozinhas.remove(&Extra)) return false;
  if (!fCondicoes.contains(&Extra)) {
    // The first reads take every script left; once statements keep running
    // between conditions, a few at a time.
    const size_t quantos = fLeiturasCompletas < kLeiturasCompletas ? fOrdemExtras.size() : kCondicoesPorLeitura;
    ++fLeiturasCompletas;
    if (!LerCondicoes(*pos, quantos)) {
      // Some condition cannot be read ahead (a table the build creates
      // later, a text that is not a plain query): each is read in its turn.
      fAntecipar = false;
      fCondicoes.clear();
      fCondicoesSozinhas.clear();
      return false;
    }
  }
  valor = fCondicoes.take(&Extra);
  return true;
}

bool TMysql::LerCatalogoDeUmaVez() {
  if (FSchema.isEmpty()) return false;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  const QString sql = QStringList{
      "SELECT 0, TABLE_NAME, COLUMN_NAME FROM `COLUMNS` WHERE TABLE_SCHEMA = :schema",
      "UNION ALL",
      "SELECT 1, TABLE_NAME, CONSTRAINT_NAME FROM REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = :schema2",
      "UNION ALL",
      "SELECT DISTINCT 2, TABLE_NAME, INDEX_NAME FROM STATISTICS WHERE TABLE_SCHEMA = :schema3"}
                          .join(kCRLF);
  if (!q.prepare(sql)) return false;
  q.bindValue(QStringLiteral(":schema"), FSchema);
  q.bindValue(QStringLiteral(":schema2"), FSchema);
  q.bindValue(QStringLiteral(":schema3"), FSchema);
  if (!q.exec()) return false;
  QSet<QString> campos, fk, indices;
  while (q.next()) {
    const QString tabela = q.value(1).toString();
    const QString nome = q.value(2).toString();
    switch (q.value(0).toInt()) {
      case 0:
        campos.insert(Chave(tabela, nome));
        campos.insert(Chave(tabela));
        break;
      case 1: fk.insert(Chave(tabela, nome)); break;
      default: indices.insert(Chave(tabela, nome)); break;
    }
  }
  FzqTabelasCampos = std::move(campos);
  FzqFK = std::move(fk);
  FzqIndices = std::move(indices);
  fComandosTabelasCampos = fComandosFK = fComandosIndices = fComandos;
  return true;
}

void TMysql::RefreshTabelasCampos() {
  // Nothing ran since the last read: the catalogue is what it read.
  if (fComandosTabelasCampos == fComandos && !FSchema.isEmpty()) return;
  // The first read takes the keys and indexes too, for the refreshes that
  // follow before any statement runs.
  if (fComandosFK < 0 && fComandosIndices < 0 && LerCatalogoDeUmaVez()) return;
  fComandosTabelasCampos = fComandos;
  FzqTabelasCampos = Ler(QStringList{"SELECT", "  TABLE_NAME,", "  COLUMN_NAME", "FROM `COLUMNS`", "WHERE",
                                     "  TABLE_SCHEMA= :schema", "ORDER BY", "  TABLE_NAME,", "  COLUMN_NAME"}
                             .join(kCRLF),
                         0, true);
}

void TMysql::RefreshFK() {
  if (fComandosFK == fComandos && !FSchema.isEmpty()) return;
  fComandosFK = fComandos;
  FzqFK = Ler(QStringList{"SELECT", "  TABLE_NAME,", "  CONSTRAINT_NAME", "FROM REFERENTIAL_CONSTRAINTS", "WHERE",
                          "  CONSTRAINT_SCHEMA= :schema", "ORDER BY", "  TABLE_NAME,", "  CONSTRAINT_NAME"}
                  .join(kCRLF),
              0, false);
}

void TMysql::RefreshIndices() {
  if (fComandosIndices == fComandos && !FSchema.isEmpty()) return;
  fComandosIndices = fComandos;
  FzqIndices = Ler(QStringList{"SELECT", "  DISTINCT INDEX_NAME,", "  TABLE_NAME", "FROM STATISTICS", "WHERE",
                               "  TABLE_SCHEMA= :schema", "ORDER BY TABLE_NAME,", "         INDEX_NAME"}
                       .join(kCRLF),
                   1, false);
}

void TMysql::Commit() {
  // The adapter's connection runs in auto-commit mode: a COMMIT has nothing
  // pending, but keeps the operation honest should that ever change.
  QSqlDatabase db = QSqlDatabase::database(FConnector, false);
  if (db.isOpen()) db.commit();
}

void TMysql::Finish() {
  if (QSqlDatabase::contains(FConnector)) QSqlDatabase::database(FConnector, false).close();
}

void TMysql::CriarDB(const QString& Nome) {
  Rotulado(QStringLiteral("TMysql.CriarDB"), [&] {
    const QString nome = Nome.toLower();
    if (!NomeSchemaValido(nome))
      throw Exception(QStringLiteral("Nome de banco de dados inválido: \"%1\". Use apenas letras, números e \"_\".")
                          .arg(Nome));
    FSchema = nome;
    bool existe = false;
    if (fBancoExistente) {
      existe = *fBancoExistente;
    } else {
      QSqlQuery q(QSqlDatabase::database(FConnector, false));
      if (!q.prepare(QStringList{"SELECT", "  COUNT(*) AS qtde", "FROM SCHEMATA", "WHERE SCHEMA_NAME= ?"}.join(kCRLF)))
        throw ErroDaConsulta(q.lastError());
      q.addBindValue(nome);
      if (!q.exec() || !q.next()) throw ErroDaConsulta(q.lastError());
      existe = q.value(0).toInt() > 0;
    }
    if (!existe) {
      Status(QStringLiteral("Criando Banco de dados: ") + nome);
      Executar(QStringLiteral("CREATE DATABASE %1 /*!40100 DEFAULT CHARACTER SET latin1 */").arg(EntreCrases(nome)));
    } else {
      CriaBackup();
    }
  });
}

QString TMysql::GetSqlCampo(const TCampo& campo) const {
  QString s;
  Rotulado(QStringLiteral("TMysql.GetSqlCampo:"), [&] {
    s = EntreCrases(campo.Nome) + QLatin1Char(' ') + TipoMySQL(campo);
    if (campo.SemSinal) s += QStringLiteral(" UNSIGNED");
    if (campo.Obrigatoriedade == TObrigatoriedade::NaoNulo) s += QStringLiteral(" NOT NULL");
    if (campo.Obrigatoriedade == TObrigatoriedade::AutoInc) s += QStringLiteral(" NOT NULL AUTO_INCREMENT");
    if (campo.Tipo == tpTimeStampUp)
      s += QStringLiteral(" DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP");
    else if (!campo.ValorPadrao.isEmpty())
      s += QStringLiteral(" DEFAULT ") + LiteralSQL(campo.ValorPadrao);
    if (!campo.Comentario.isEmpty()) s += QStringLiteral(" COMMENT ") + LiteralSQL(campo.Comentario);
    s += QLatin1Char(',');
  });
  return s;
}

QStringList TMysql::GetSqlCampos(const TTabela& tabela) const {
  QStringList linhas;
  Rotulado(QStringLiteral("TMysql.GetSqlCampos:"), [&] {
    for (const auto& campo : tabela.Campos) linhas << GetSqlCampo(*campo);
  });
  return linhas;
}

QString TMysql::GetSqlChavePrimaria(const TTabela& tabela) const {
  QString s;
  Rotulado(QStringLiteral("TMysql.GetSqlChavePrimaria:"), [&] {
    QStringList chaves;
    for (const auto& campo : tabela.Campos)
      if (campo->ChavePrimaria) chaves << campo->Nome;
    s = QStringLiteral("PRIMARY KEY ") + ListaColunas(chaves);
  });
  return s;
}

void TMysql::CriarTabela(const TTabela& Tabela) {
  QString sql;
  try {
    Rotulado(QStringLiteral("TMysql.CriarTabela"), [&] {
      QStringList linhas;
      const QString alvo = QStringLiteral("`:schema`.") + EntreCrases(Tabela.Nome);
      if (!FzqTabelasCampos.contains(Chave(Tabela.Nome))) {
        linhas << QStringLiteral("CREATE TABLE ") + alvo + QStringLiteral(" (");
        linhas << GetSqlCampos(Tabela);
        linhas << GetSqlChavePrimaria(Tabela);
        linhas << QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=utf8;");
        Status(QStringLiteral("Criando tabela: ") + Tabela.Nome);
      } else {
        linhas << QStringLiteral("ALTER TABLE ") + alvo;
        bool chaveNova = false;
        for (const auto& campo : Tabela.Campos) {
          if (FzqTabelasCampos.contains(Chave(Tabela.Nome, campo->Nome))) continue;
          linhas << QStringLiteral("  ADD ") + GetSqlCampo(*campo);
          chaveNova = chaveNova || campo->ChavePrimaria;
        }
        if (chaveNova) linhas << QStringLiteral(" ADD ") + GetSqlChavePrimaria(Tabela) + QLatin1Char(' ');
        if (linhas.size() == 1) return;
        Status(QStringLiteral("Criando campos da tabela: ") + Tabela.Nome);
        linhas.last().chop(1);
        linhas.last() += QLatin1Char(';');
      }
      sql = linhas.join(kCRLF);
      Executar(sql);
      if (fSincronizar) GravarSqlSync(FSchema, sql);
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_CriarTabela.txt"), sql);
    throw;
  }
}

void TMysql::CriarIndice(const TIndice& Indice) {
  if (FzqIndices.contains(Chave(Indice.Tabela, Indice.Nome))) return;
  QString sql;
  try {
    Rotulado(QStringLiteral("TMySQL.CriarIndice"), [&] {
      sql = QStringList{QStringLiteral("ALTER TABLE `:schema`.") + EntreCrases(Indice.Tabela),
                        QStringLiteral("  ADD %1 %2 %3")
                            .arg(Indice.IndexKind == ikUnique ? QStringLiteral("UNIQUE") : QStringLiteral("INDEX"),
                                 EntreCrases(Indice.Nome), ListaColunas(Indice.Campos))}
                .join(kCRLF);
      Status(QStringLiteral("Criando Índices: ") + Indice.Nome);
      Executar(sql);
      if (fSincronizar) GravarSqlSync(FSchema, sql);
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_CriarIndice.txt"), sql);
    throw;
  }
}

void TMysql::CriarChaveEstrangeira(const TChaveEstrangeira& fk) {
  if (FzqFK.contains(Chave(fk.TabelaDetalhe, fk.Nome))) return;
  QString sql;
  try {
    Rotulado(QStringLiteral("TMySQL.CriarChaveEstrangeira"), [&] {
      QStringList detalhe, mestre;
      for (const auto& par : fk.Pares) {
        detalhe << par->CampoDetalhe;
        mestre << par->CampoMestre;
      }
      sql = QStringList{QStringLiteral("ALTER TABLE `:schema`.") + EntreCrases(fk.TabelaDetalhe),
                        QStringLiteral("  ADD CONSTRAINT ") + EntreCrases(fk.Nome),
                        QStringLiteral("    FOREIGN KEY ") + EntreCrases(fk.Nome) + QLatin1Char(' ') +
                            ListaColunas(detalhe),
                        QStringLiteral("    REFERENCES ") + EntreCrases(fk.TabelaMestre) + QLatin1Char(' ') +
                            ListaColunas(mestre),
                        QStringLiteral("    ON DELETE ") + AcaoMySQL(fk.OnDelete),
                        QStringLiteral("    ON UPDATE ") + AcaoMySQL(fk.OnUpdate)}
                .join(kCRLF);
      Status(QStringLiteral("Criando chave extrangeira: ") + fk.Nome);
      Executar(sql);
      if (fSincronizar) GravarSqlSync(FSchema, sql);
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_CriarChaveEstrangeira.txt"), sql);
    throw;
  }
}

void TMysql::ExecutaExtras(const TExtras& Extra) {
  QString sql;
  try {
    Rotulado(QStringLiteral("TMysql.ExecutaExtras:"), [&] {
      sql = Extra.SQLConsulta.join(kCRLF);
      QString valor;
      if (!CondicaoAntecipada(Extra, valor)) {
        QSqlQuery q(QSqlDatabase::database(FConnector, false));
        if (!q.exec(TrocarSchema(sql, FSchema))) throw ErroDaConsulta(q.lastError());
        if (q.next()) {
          const int coluna = q.record().indexOf(Extra.CampoRetConsulta);
          if (coluna < 0)
            throw Exception(QStringLiteral("Campo não encontrado: ") + Extra.CampoRetConsulta);
          valor = q.value(coluna).toString();
        }
      }
      if (valor != Extra.Igualdade) return;
      const int total = int(Extra.SQLsExecucao.size());
      const int digitos = int(QString::number(total).size());
      for (int i = 0; i < total; ++i) {
        Status(QStringLiteral("Executando manutenção extra %1 de %2(%3)")
                   .arg(QString::number(i + 1).rightJustified(digitos, QLatin1Char('0')))
                   .arg(total)
                   .arg(Extra.Nome));
        sql = Extra.SQLsExecucao[size_t(i)]->join(kCRLF);
        try {
          Executar(sql);
        } catch (const ESQLErro& e) {
          if (ErroToleradoExtras(e.Codigo, e.Message())) continue;
          throw;
        }
        if (fSincronizar && Extra.Sincronizar) GravarSqlSync(FSchema, sql);
      }
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_ExecutaExtras.txt"), sql);
    throw;
  }
}

void TMysql::GravarSqlSync(const QString& schema, const QString& sql) {
  if (fTabelaError || sql.contains(QStringLiteral("SET @exec_trigger"))) return;
  QString texto = sql;
  texto.replace(QStringLiteral("`:schema`."), QString(), Qt::CaseInsensitive);
  texto.replace(QStringLiteral(":schema."), QString(), Qt::CaseInsensitive);
  // The text travels as a bound value: the server stores it exactly as it is.
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  const bool ok =
      q.prepare(QStringList{QStringLiteral("INSERT INTO ") + EntreCrases(FSchema) + QStringLiteral(".`sql_sync`("),
                            "  `ordem`,", "  `tabela`,", "  `transacao`,", "  `versao`,", "  `sql`", "  ) VALUES (",
                            "  0,", "  ?,", "  4,", "  ?,", "  ?)"}
                    .join(kCRLF));
  if (ok) {
    q.addBindValue(schema);
    q.addBindValue(fVersaoBD);
    q.addBindValue(texto);
  }
  fCondicoes.clear();  // a condition may read the replication log
  fCondicoesSozinhas.clear();
  if (!ok || !q.exec()) fTabelaError = true;
}

void TMysql::CriaBackup() {
  Rotulado(QStringLiteral("TMysql.CriaBackup:"), [&] {
    QString build = VersaoDoArquivo(QCoreApplication::applicationFilePath());
    for (int i = 0; i < 3; ++i) {
      const int ponto = int(build.indexOf(QLatin1Char('.')));
      if (ponto >= 0) build = build.mid(ponto + 1);
    }
    const QString arquivo =
        QDir(PastaDoPrograma()).filePath(QStringLiteral("Backup/%1_v%2.sql").arg(FSchema, build));
    if (QFileInfo::exists(arquivo)) return;
    TBackup backup;
    backup.SetDataBase(FSchema);
    backup.SetConector(QSqlDatabase::database(FConnector, false));
    backup.SetLocal(arquivo);
    // The upgrade must not touch a database whose copy could not be made.
    if (!backup.Execute(true)) {
      QString motivo = QStringLiteral("Não foi possível fazer o backup do banco de dados antes da atualização.");
      if (!backup.Erro().isEmpty()) motivo += QLatin1Char('\r') + backup.Erro();
      throw Exception(motivo);
    }
  });
}
