#include "schema/UBaseReferencia.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "schema/USGDB.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>

namespace {


// The records of a CSV text, each handed to recebido as the bytes of its
// fields (quotes taken away) and how many fields it has; the list may hold
// more, left from an earlier record.  Every character with a meaning to the
// reader is ASCII, which no UTF-8 sequence holds, so the bytes are read as
// they are and a field is decoded only when asked for.
template <class F>
void PercorrerCSV(const QByteArray& dados, F&& recebido) {
  // Up to two byte-order marks open the text, as a decoding of the whole text
  // after the first one would drop the second.
  QByteArrayView texto(dados);
  for (int i = 0; i < 2 && texto.startsWith("\xEF\xBB\xBF"); ++i) texto = texto.sliced(3);
  const char* const p = texto.data();
  const qsizetype n = texto.size();
  QList<QByteArray> campos(1);
  qsizetype atual = 0;  // the field being read
  bool aspas = false;
  bool algo = false;  // the record has begun
  const auto fecharCampo = [&] {
    if (++atual == campos.size()) campos.append(QByteArray());
    campos[atual].resize(0);
  };
  const auto fecharRegistro = [&] {
    fecharCampo();
    recebido(std::as_const(campos), atual);
  };
  const auto novoRegistro = [&] {
    atual = 0;
    campos[0].resize(0);
    algo = false;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char c = p[i];
    // A run of bytes without meaning to the reader goes into the field at once.
    if (aspas ? c != '"' : c != '"' && c != ';' && c != '\n' && c != '\r') {
      qsizetype fim = i + 1;
      if (aspas) {
        while (fim < n && p[fim] != '"') ++fim;
      } else {
        while (fim < n && p[fim] != '"' && p[fim] != ';' && p[fim] != '\n' && p[fim] != '\r') ++fim;
        algo = true;
      }
      campos[atual].append(p + i, fim - i);
      i = fim - 1;
      continue;
    }
    if (aspas) {
      // A quote inside quotes: doubled, it stands for itself; alone, it closes them.
      if (i + 1 < n && p[i + 1] == '"') {
        campos[atual] += '"';
        ++i;
      } else {
        aspas = false;
      }
      continue;
    }
    if (c == '"' && campos[atual].isEmpty()) {
      aspas = true;
      algo = true;
    } else if (c == ';') {
      fecharCampo();
      algo = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
      if (algo || !campos[atual].isEmpty()) fecharRegistro();
      novoRegistro();
    } else {
      campos[atual] += c;
      algo = true;
    }
  }
  if (algo || !campos[atual].isEmpty()) fecharRegistro();
}

// A field's text.  A byte-order mark it begins with stays in it (it stood
// inside the file), though the decoder drops one at the start of a text.
QString TextoDoCampo(const QByteArray& campo) {
  QString texto = QString::fromUtf8(campo);
  if (campo.startsWith("\xEF\xBB\xBF")) texto.prepend(QChar(0xFEFF));
  return texto;
}

// One record of a file, its fields by their header names.
class TRegistroReferencia {
 public:
  TRegistroReferencia(const QList<QByteArray>& cabecalho, const QList<QByteArray>& campos, qsizetype quantos)
      : fCabecalho(cabecalho), fCampos(campos), fQuantos(quantos) {}
  QString value(const char* nome) const {
    for (qsizetype i = 0; i < fCabecalho.size(); ++i)
      if (fCabecalho.at(i) == nome) return i < fQuantos ? TextoDoCampo(fCampos.at(i)) : QString();
    return {};
  }

 private:
  const QList<QByteArray>& fCabecalho;
  const QList<QByteArray>& fCampos;
  qsizetype fQuantos;
};

// One table of the reference database: its columns (as CREATE TABLE lists
// them) and, for the tables the files fill, the file and how a record of it
// becomes a row (an empty row: the record is left out).
struct TTabelaReferencia {
  const char* Nome;
  const char* Colunas;
  const char* Arquivo;  // null: created empty
  QStringList Campos;
  std::function<QVariantList(const TRegistroReferencia&)> Linha;
};

QVariant Texto(const QString& t, int tamanho) { return Esquerda(t.trimmed(), tamanho); }

const QList<TTabelaReferencia>& Tabelas() {
  static const QList<TTabelaReferencia> tabelas = {
      {"bancos", "codBanco VARCHAR(5) NOT NULL PRIMARY KEY, nome VARCHAR(60) NOT NULL", "bancos.csv",
       {"codBanco", "nome"},
       [](const TRegistroReferencia& r) -> QVariantList {
         const QString codigo = r.value("compe").trimmed();
         if (codigo.isEmpty()) return {};
         const QString nome = r.value("nome").trimmed();
         return {codigo, Texto(nome.size() > 60 && !r.value("nome_reduzido").trimmed().isEmpty()
                                   ? r.value("nome_reduzido")
                                   : nome,
                               60)};
       }},
      {"cest",
       "codNcm VARCHAR(8) NOT NULL, codCest VARCHAR(7) NOT NULL, descricao VARCHAR(600), "
       "PRIMARY KEY (codNcm, codCest)",
       nullptr, {}, {}},
      {"cfops",
       "codCfop VARCHAR(4) NOT NULL PRIMARY KEY, idNatOp INT UNSIGNED DEFAULT NULL, descricao VARCHAR(255), "
       "estoque INT DEFAULT 0",
       "cfop.csv", {"codCfop", "idNatOp", "descricao", "estoque"},
       [](const TRegistroReferencia& r) -> QVariantList {
         // A group heading (5100) is no code a document may carry.
         if (r.value("grupo").trimmed() == QLatin1String("S") || r.value("cfop").trimmed().isEmpty()) return {};
         return {r.value("cfop").trimmed(), QVariant(QMetaType::fromType<int>()), Texto(r.value("descricao"), 255),
                 0};
       }},
      {"cidades", "codCidade VARCHAR(7) NOT NULL PRIMARY KEY, uf VARCHAR(2), cidade VARCHAR(30)", "municipios.csv",
       {"codCidade", "uf", "cidade"},
       [](const TRegistroReferencia& r) -> QVariantList {
         if (r.value("codigo_ibge").trimmed().isEmpty()) return {};
         return {r.value("codigo_ibge").trimmed(), r.value("uf").trimmed(), Texto(r.value("nome"), 30)};
       }},
      {"cnaes", "idCnae INT UNSIGNED NOT NULL PRIMARY KEY, descricao VARCHAR(170) NOT NULL", "cnae.csv",
       {"idCnae", "descricao"},
       [](const TRegistroReferencia& r) -> QVariantList {
         bool ok = false;
         const uint codigo = r.value("cnae").trimmed().toUInt(&ok);
         if (!ok) return {};
         return {codigo, Texto(r.value("descricao"), 170)};
       }},
      {"contas_caixa",
       "codContasCaixa VARCHAR(12) NOT NULL PRIMARY KEY, descricao VARCHAR(45), tipo VARCHAR(1), "
       "tipoLancamento VARCHAR(1), drg VARCHAR(1), drgBase INT, tpTransferencia INT",
       nullptr, {}, {}},
      {"cps", "codServico VARCHAR(4) NOT NULL PRIMARY KEY, descricao VARCHAR(500) NOT NULL", nullptr, {}, {}},
      {"csts",
       "codCst VARCHAR(3) NOT NULL PRIMARY KEY, icms VARCHAR(1), csosn VARCHAR(1), pis VARCHAR(1), "
       "cofins VARCHAR(1), entrada VARCHAR(1), saida VARCHAR(1), tributavel VARCHAR(1), descricao VARCHAR(150)",
       // The file says nothing of whether a code is taxed: tributavel stays NULL.
       "csts.csv", {"codCst", "icms", "csosn", "pis", "cofins", "entrada", "saida", "descricao"},
       [](const TRegistroReferencia& r) -> QVariantList {
         const QString codigo = r.value("codigo").trimmed();
         if (codigo.isEmpty()) return {};
         QVariantList linha{codigo};
         for (const char* sinal : {"icms", "csosn", "pis", "cofins", "entrada", "saida"})
           linha << (r.value(sinal).trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
         return linha << Texto(r.value("descricao"), 150);
       }},
      {"nat_receita",
       "idNatReceita INT UNSIGNED NOT NULL PRIMARY KEY, cst VARCHAR(2), natReceita VARCHAR(6), "
       "descricao VARCHAR(300)",
       nullptr, {}, {}},
      {"ncm",
       "codNcm VARCHAR(8) NOT NULL PRIMARY KEY, descricao VARCHAR(100), pInternacional DECIMAL(5,2) DEFAULT 0, "
       "pNacional DECIMAL(5,2) DEFAULT 0, pEstadual DECIMAL(5,2) DEFAULT 0, pMunicipal DECIMAL(5,2) DEFAULT 0",
       // The file gives no percentages: they keep their default, 0.
       "ncm.csv", {"codNcm", "descricao"},
       [](const TRegistroReferencia& r) -> QVariantList {
         if (r.value("ncm").trimmed().isEmpty()) return {};
         return {r.value("ncm").trimmed(), Texto(r.value("descricao"), 100)};
       }},
      {"paises", "codPais VARCHAR(4) NOT NULL PRIMARY KEY, pais VARCHAR(60)", "paises.csv", {"codPais", "pais"},
       [](const TRegistroReferencia& r) -> QVariantList {
         if (r.value("codigo_bacen").trimmed().isEmpty()) return {};
         return {r.value("codigo_bacen").trimmed(), Texto(r.value("nome"), 60)};
       }},
  };
  return tabelas;
}

// A session of its own, with the connection's server and login and no
// database selected.
class TSessaoReferencia {
 public:
  explicit TSessaoReferencia(const QSqlDatabase& modelo) : TSessaoReferencia(TDadosConexao::De(modelo)) {}
  // From the values of a connection, taken in the thread that owns it: the
  // session belongs to the calling thread.
  explicit TSessaoReferencia(TDadosConexao dados) : fConexao(SemBanco(std::move(dados)), QStringLiteral("TBaseReferencia")) {
    QSqlDatabase db = Db();
    SemCompressao(db);
    if (!db.open())
      throw Exception(QStringLiteral("Não foi possível conectar ao servidor para carregar as tabelas de referência.\r") +
                      TextoDoErro(db.lastError()));
  }
  TSessaoReferencia(const TSessaoReferencia&) = delete;
  TSessaoReferencia& operator=(const TSessaoReferencia&) = delete;
  QSqlDatabase Db() const { return fConexao.Db(); }

  // Runs a statement (values bound in order); raises with the server's text.
  QSqlQuery Exec(const QString& sql, const QVariantList& valores = {}) const {
    QSqlQuery q(Db());
    bool ok = valores.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !valores.isEmpty()) {
      for (const QVariant& v : valores) q.addBindValue(v);
      ok = q.exec();
    }
    if (!ok)
      throw Exception(QStringLiteral("Não foi possível carregar as tabelas de referência.\r") +
                      TextoDoErro(q.lastError()));
    return q;
  }

 private:
  static TDadosConexao SemBanco(TDadosConexao d) {
    d.Banco.clear();
    return d;
  }
  TConexaoDaLinha fConexao;
};

// "completa" and the version of the files of the last load; empty when the
// database or its load table does not exist.
QString EstadoDaCarga(const TSessaoReferencia& s, const QString& base, bool& existe, bool& temCarga) {
  QSqlQuery q = s.Exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                       {base});
  existe = q.next() && q.value(0).toInt() > 0;
  temCarga = false;
  if (!existe) return {};
  q = s.Exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                            "AND TABLE_NAME = 'carga_referencia'"),
             {base});
  temCarga = q.next() && q.value(0).toInt() > 0;
  if (!temCarga) return {};
  q = s.Exec(QStringLiteral("SELECT CONCAT(estado, ' ', versao) FROM `%1`.carga_referencia").arg(base));
  return q.next() ? q.value(0).toString() : QString();
}

QByteArray LerArquivo(const QString& pasta, const QString& nome) {
  QFile f(QDir(pasta).filePath(nome));
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível ler o arquivo de referência %1.\r%2").arg(nome, f.errorString()));
  return f.readAll();
}

// The rows a file gives a table: the values of its columns, row after row
// (a record that gives no row left out).
QVariantList ValoresDoArquivo(const TTabelaReferencia& t, const QString& pasta) {
  const QByteArray dados = LerArquivo(pasta, QString::fromLatin1(t.Arquivo));
  QVariantList valores;
  QList<QByteArray> cabecalho;
  bool primeiro = true;
  PercorrerCSV(dados, [&](const QList<QByteArray>& campos, qsizetype quantos) {
    if (primeiro) {
      cabecalho = campos.first(quantos);
      primeiro = false;
      return;
    }
    const QVariantList linha = t.Linha(TRegistroReferencia(cabecalho, campos, quantos));
    // A row of another width would shift every value after it into the wrong column.
    if (!linha.isEmpty() && linha.size() != t.Campos.size())
      throw Exception(QStringLiteral("Não foi possível carregar as tabelas de referência.\r"
                                     "A tabela %1 recebeu %2 valores numa linha de %3 colunas.")
                          .arg(QLatin1String(t.Nome))
                          .arg(linha.size())
                          .arg(t.Campos.size()));
    valores << linha;
  });
  return valores;
}

// Appends one value as SQL: NULL, a number, or a text literal, read in the
// connection's character set as a bound text would be (the driver's
// connections are UTF-8).  A quote is doubled; a text with a backslash goes
// as hexadecimal UTF-8, which reads the same whether the server takes
// backslashes for escapes or not.  No other literal names its character
// set: the server looks each such name up among all it knows.
void AnexarValor(QString& sql, const QVariant& v) {
  // A field the record lacks is a null text: stored as NULL, as a bound
  // null text is.
  if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())) {
    sql += QLatin1String("NULL");
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      sql += v.toString();
      return;
    default:
      break;
  }
  const QString texto = v.toString();
  if (texto.contains(QLatin1Char('\\'))) {
    sql += QLatin1String("_utf8mb4 X'");
    sql += QLatin1String(texto.toUtf8().toHex());
    sql += QLatin1Char('\'');
    return;
  }
  sql += QLatin1Char('\'');
  sql += texto.contains(QLatin1Char('\'')) ? QString(texto).replace(QLatin1Char('\''), QLatin1String("''")) : texto;
  sql += QLatin1Char('\'');
}

// Inserts the rows of valores (the values of the table's columns, row after
// row), a thousand rows a statement, their values written in it: binding
// twenty thousand values one by one cost the client more than the server's
// whole insert.
void GravarLinhas(const TSessaoReferencia& s, const QString& base, const TTabelaReferencia& t,
                  const QVariantList& valores) {
  const qsizetype colunas = t.Campos.size();
  const qsizetype fim = valores.size() / colunas;
  const QString inicio = QStringLiteral("INSERT IGNORE INTO `%1`.`%2` (%3) VALUES ")
                             .arg(base, QLatin1String(t.Nome), t.Campos.join(QStringLiteral(", ")));
  constexpr qsizetype kPorComando = 1000;
  QString sql;
  for (qsizetype de = 0; de < fim; de += kPorComando) {
    const qsizetype linhas = std::min(kPorComando, fim - de);
    sql = inicio;
    for (qsizetype l = 0; l < linhas; ++l) {
      sql += l == 0 ? QLatin1String("(") : QLatin1String("),(");
      for (qsizetype c = 0; c < colunas; ++c) {
        if (c > 0) sql += QLatin1Char(',');
        AnexarValor(sql, valores.at((de + l) * colunas + c));
      }
    }
    sql += QLatin1Char(')');
    s.Exec(sql);
  }
}

// Whether every key (the first column) is made of digits only, so that two
// keys the server takes for the same are the same text, and none repeats.
// Only then may the first run copy the table into the company's database
// through the server's bulk load, which on a repeated key drops every row of
// the transaction instead of skipping the one.
// A key too long for a text column (cut by the server) or with leading
// zeros in a number column (dropped by it) is taken as one that may repeat.
bool ChavesDistintas(const QVariantList& valores, const TTabelaReferencia& t) {
  static const QRegularExpression texto(QStringLiteral("^\\s*\\w+\\s+VARCHAR\\((\\d+)\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
  const auto m = texto.match(QLatin1String(t.Colunas));
  const qsizetype largura = m.hasMatch() ? m.captured(1).toInt() : 0;  // 0: a number
  const qsizetype colunas = t.Campos.size();
  QSet<QString> chaves;
  chaves.reserve(valores.size() / colunas);
  for (qsizetype i = 0; i < valores.size(); i += colunas) {
    const QString chave = valores.at(i).toString();
    if (chave.isEmpty()) return false;
    if (largura > 0 ? chave.size() > largura : chave.size() > 1 && chave.at(0) == QLatin1Char('0')) return false;
    for (const QChar c : chave)
      if (c.unicode() < '0' || c.unicode() > '9') return false;
    if (chaves.contains(chave)) return false;
    chaves.insert(chave);
  }
  return true;
}

// One table of a load: made again (made, in a database this load created)
// and, when a file fills it, filled in one transaction.  True when the keys
// of its rows were all distinct.
bool CarregarTabela(const TSessaoReferencia& s, const QString& base, const TTabelaReferencia& t,
                    const QString& pasta, bool baseNova) {
  if (!baseNova) s.Exec(QStringLiteral("DROP TABLE IF EXISTS `%1`.`%2`").arg(base, QLatin1String(t.Nome)));
  s.Exec(QStringLiteral("CREATE TABLE `%1`.`%2` (%3) DEFAULT CHARSET=utf8")
             .arg(base, QLatin1String(t.Nome), QLatin1String(t.Colunas)));
  if (!t.Arquivo) return false;
  const QVariantList valores = ValoresDoArquivo(t, pasta);
  // The rows go in with the server's checks as they are: its bulk load of
  // an empty table, with the checks off, spent twice the server's time on
  // rows sent as text.
  s.Exec(QStringLiteral("START TRANSACTION"));
  GravarLinhas(s, base, t, valores);
  s.Exec(QStringLiteral("COMMIT"));
  return ChavesDistintas(valores, t);
}

}  // namespace

QList<QStringList> TBaseReferencia::LerCSV(const QByteArray& dados) {
  QList<QStringList> registros;
  PercorrerCSV(dados, [&](const QList<QByteArray>& campos, qsizetype quantos) {
    QStringList registro;
    registro.reserve(quantos);
    for (qsizetype i = 0; i < quantos; ++i) registro << TextoDoCampo(campos.at(i));
    registros << registro;
  });
  return registros;
}

QString TBaseReferencia::Nome() {
  const QString nome = qEnvironmentVariable("TARV_BASE_REFERENCIA").trimmed();
  return nome.isEmpty() ? QStringLiteral("base_sistema") : nome;
}

bool TBaseReferencia::Carregar(const QSqlDatabase& conexao, const QString& base, const QString& pasta,
                              QStringList* chavesDistintas) {
  if (!NomeSchemaValido(base))
    throw Exception(QStringLiteral("Nome inválido para o banco de dados de referência: \"%1\".").arg(base));
  const TSessaoReferencia s(conexao);
  const QString completa = QStringLiteral("completa %1").arg(kVersaoDados);
  bool existe = false;
  bool temCarga = false;
  if (EstadoDaCarga(s, base, existe, temCarga) == completa) return false;
  if (existe && !temCarga) return false;  // the installation's own reference database

  // One station loads; the others wait and then find the load complete.
  const QString trava = QStringLiteral("tarvpdv_referencia_") + base.toLower();
  QSqlQuery q = s.Exec(QStringLiteral("SELECT GET_LOCK(?, 600)"), {trava});
  if (!q.next() || q.value(0).toInt() != 1)
    throw Exception(QStringLiteral("As tabelas de referência estão sendo carregadas por outra estação. "
                                   "Tente novamente mais tarde."));
  struct Liberar {
    const TSessaoReferencia& s;
    QString trava;
    ~Liberar() {
      try {
        s.Exec(QStringLiteral("DO RELEASE_LOCK(?)"), {trava});
      } catch (...) {
      }
    }
  } liberar{s, trava};

  if (EstadoDaCarga(s, base, existe, temCarga) == completa) return false;
  if (existe && !temCarga) return false;

  // The load table comes first and says "carregando" until the last row is
  // in, so that a load cut short is done again from the start.
  s.Exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` DEFAULT CHARACTER SET utf8").arg(base));
  s.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.carga_referencia (estado VARCHAR(20) NOT NULL, "
                        "versao INT NOT NULL) DEFAULT CHARSET=utf8")
             .arg(base));
  if (existe) s.Exec(QStringLiteral("DELETE FROM `%1`.carga_referencia").arg(base));
  s.Exec(QStringLiteral("INSERT INTO `%1`.carga_referencia (estado, versao) VALUES ('carregando', ?)").arg(base),
         {kVersaoDados});
  s.Exec(QStringLiteral("COMMIT"));
  // The tables one after the other on this one session: the load runs
  // beside the schema build, and a second session of its own took from the
  // build, on a machine of two cores, more than it gave the load.
  QStringList distintas;
  for (const TTabelaReferencia& t : Tabelas())
    if (CarregarTabela(s, base, t, pasta, !existe)) distintas << QString::fromLatin1(t.Nome);
  s.Exec(QStringLiteral("UPDATE `%1`.carga_referencia SET estado = 'completa'").arg(base));
  s.Exec(QStringLiteral("COMMIT"));
  if (chavesDistintas) *chavesDistintas = distintas;
  return true;
}

TCargaReferenciaParalela::TCargaReferenciaParalela(const QSqlDatabase& conexao, const QString& base,
                                                   const QString& pasta) {
  // What the thread's connection needs, taken here: a connection belongs to
  // the thread that made it, and this one is the caller's.
  TDadosConexao dados = TDadosConexao::De(conexao);
  dados.Banco.clear();
  fLinha = std::thread([this, dados = std::move(dados), base, pasta] {
    try {
      const TConexaoDaLinha sessao(dados, QStringLiteral("TCargaReferenciaParalela"));
      fCarregou = TBaseReferencia::Carregar(sessao.Db(), base, pasta, &fChavesDistintas);
    } catch (const std::exception& e) {
      fFalhou = true;
      fErro = MensagemDe(e);
    } catch (...) {
      fFalhou = true;
      fErro = QStringLiteral("Não foi possível carregar as tabelas de referência.");
    }
  });
}

TCargaReferenciaParalela::~TCargaReferenciaParalela() {
  if (fLinha.joinable()) fLinha.join();
}

bool TCargaReferenciaParalela::Esperar() {
  if (fLinha.joinable()) fLinha.join();
  if (fFalhou) throw Exception(fErro);
  return fCarregou;
}
