#include "shell/UModuloDados.h"

#include "voza/base/VOZaUtilBytes.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UValidadores.h"
#include "schema/UBackupRestore.h"
#include "schema/UBaseReferencia.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/UDefTarvECF.h"
#include "schema/UEstruturaModelo.h"
#include "schema/USGDB.h"
#include "schema/UVerificarCodigo.h"
#include "shell/UAtualizacao.h"
#include "shell/UConfig.h"
#include "shell/UControleAcesso.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <optional>
#include <utility>

namespace {

std::function<TControleCaixa*(QSqlDatabase)>& FabricaControleCaixa() {
  static std::function<TControleCaixa*(QSqlDatabase)> f;
  return f;
}

QString Ambiente(const char* nome, const QString& padrao) {
  const QString v = qEnvironmentVariable(nome);
  return v.isEmpty() ? padrao : v;
}


// The server has no database of that name yet (a first start on an empty
// server): the schema build creates it.
bool BancoInexistente(const QSqlError& e) { return e.nativeErrorCode() == QLatin1String("1049"); }

const QString kAvisoSPED = QStringLiteral(
    "AVISO!\r\r\r    A partir das informações na sua base de dados, a empresa deverá gerar um arquivo digital,\r"
    "informando todos os documentos fiscais e outras informações de interesse dos fiscos federal e\r"
    "estadual, referentes ao período de apuração dos impostos. Este arquivo deverá ser submetido à\r"
    "importação e validação pelo Programa Validador e Assinador (PVA) fornecido pelo Sped.\r\r"
    "    Portanto, verifique as seguintes movimentações antes de gerar o arquivo e mandar para o\r"
    "seu contador:\r\r"
    "- Cadastros de Produtos com informações fiscais preenchidas (CST ICMS, CST PIS, CST COFINS);\r"
    "- Cadastro de Fornecedor (CNPJ, Inscrição Estadual e endereço completo);\r"
    "- Notas Fiscais de Entrada com informações corretas (Natureza de Operação, CFOP, Chave de \r"
    "  Acesso, número da NF, Fornecedor, Especie, Série, AIDF);\r"
    "- Notas Fiscais de Saída com informações corretas.\r\r\r"
    "As informações devem ser geradas e encaminhadas ao contador até o 5º dia útil de cada mês.");

// Whether a restore of the connection's database runs now (its server lock
// is held): the program does not open a database that is being replaced.
bool RestoreEmAndamento(const QSqlDatabase& conexao) {
  QSqlQuery q(conexao);
  q.prepare(QStringLiteral("SELECT IS_USED_LOCK(?)"));
  q.addBindValue(TRestore::NomeBloqueio(conexao.databaseName()));
  return q.exec() && q.next() && !q.value(0).isNull();
}

// This program's model against the one the database was last brought to.
struct TModeloDoBanco {
  TModeloGravado Gravado;
  QString Impressao;  // this program's, with its replication setting
};

TSituacaoModelo ExaminarModelo(QSqlDatabase conexao, TDefTarvECF& def, bool sincronizar, TModeloDoBanco& m) {
  m.Impressao = ImpressaoDoModelo(*def.DadosTabela()).Geral;
  m.Gravado = LerModeloGravado(conexao);
  QStringList impressoes{m.Impressao};
  TSituacaoModelo s = SituacaoDoModelo(m.Gravado, impressoes, GeracaoDoModelo(), VersaoBDGlobal);
  // A database brought to the model by a station with the other
  // replication setting holds the same structure.
  if (s != TSituacaoModelo::Igual && !m.Gravado.Impressao.isEmpty()) {
    TDefTarvECF outro(conexao, !sincronizar);
    impressoes << ImpressaoDoModelo(*outro.DadosTabela()).Geral;
    s = SituacaoDoModelo(m.Gravado, impressoes, GeracaoDoModelo(), VersaoBDGlobal);
  }
  return s;
}

QString ModeloDoPrograma(const TModeloDoBanco& m) {
  return VersaoDoArquivo(QCoreApplication::applicationFilePath()) + QStringLiteral(", ") +
         DescricaoModelo(VersaoBDGlobal, m.Impressao, GeracaoDoModelo());
}

QString ModeloGravado(QSqlDatabase conexao, const TModeloDoBanco& m) {
  QString versao;
  try {
    versao = GetConfig(QStringLiteral("TARV"), QStringLiteral("VersaoAtual"), QString(), conexao).toString();
  } catch (const std::exception&) {
  }
  return (versao.isEmpty() ? QString() : versao + QStringLiteral(", ")) +
         DescricaoModelo(m.Gravado.VersaoBD, m.Gravado.Impressao, m.Gravado.Geracao);
}

// A database brought to a newer model than this program's: the error log
// says so, and the station (mensagem) is told before anything else.
void AvisarProgramaAntigo(const TModeloDoBanco& m, bool mensagem, QSqlDatabase conexao = {}) {
  const QString programa = ModeloDoPrograma(m);
  const QString banco = conexao.isValid() ? ModeloGravado(conexao, m)
                                          : DescricaoModelo(m.Gravado.VersaoBD, m.Gravado.Impressao, m.Gravado.Geracao);
  GravarLogErro(QStringLiteral("O programa desta estação (%1) é mais antigo que o banco de dados (%2): a estrutura do "
                               "banco de dados não foi alterada.")
                    .arg(programa, banco));
  if (!mensagem) return;
  Mensagem(QStringLiteral("A Versão atual do Sistema(%1)\ré diferente da Versão do Banco de Dados(%2).\r"
                          "O Uso poderá provocar instabilidade em algumas partes do sistema.\r"
                          "O programa desta estação é mais antigo que o banco de dados: atualize o programa desta "
                          "estação antes de usá-lo.")
               .arg(programa, banco),
           QStringLiteral("Versão"), MB::OK | MB::ICONERROR, true);
}

// After the schema build: the structure compared with the model built from
// nothing and brought to it (conciliar), the model stored with the
// program's version, all committed; the error log says from which model
// to which.
void ConcluirEstrutura(QSqlDatabase conexao, bool sincronizar, int esperaMaxima, const TModeloDoBanco& m,
                       const TBancoModelo* pronto) {
  QStringList diferencas;
  const bool conciliar = pronto != nullptr;
  if (conciliar) {
    EscreverLabelStatus(QStringLiteral("Verificando estrutura do banco de dados"));
    TDefTarvECF modelo(conexao, sincronizar);
    diferencas = ConciliarEstrutura(conexao, *modelo.DadosTabela(), sincronizar, esperaMaxima, pronto);
  }
  const QString de = ModeloGravado(conexao, m);
  GravarModelo(conexao, m.Impressao, GeracaoDoModelo());
  SetConfig(QStringLiteral("TARV"), QStringLiteral("VersaoAtual"),
            VersaoDoArquivo(QCoreApplication::applicationFilePath()), false, conexao);
  if (!conexao.commit()) throw Exception(TextoDoErro(conexao.lastError()));
  if (conciliar) {
    QString log = QStringLiteral("Estrutura do banco de dados \"%1\" atualizada de %2 para %3")
                      .arg(conexao.databaseName(), de, ModeloDoPrograma(m));
    if (!diferencas.isEmpty())
      log += QStringLiteral("; %1 diferença(s) depois da construção: %2%3")
                 .arg(diferencas.size())
                 .arg(diferencas.mid(0, 40).join(QStringLiteral("; ")),
                      diferencas.size() > 40 ? QStringLiteral("; ...") : QString());
    GravarLogErro(log);
  }
}

// The reference rows an upgraded database lacks, from the reference
// database, each table's own rows kept; a failure goes to the error log
// (the program works without them, its lookups short of rows).
void CompletarReferencias(QSqlDatabase conexao) {
  try {
    TDefTarvECF::InserirRegistros(conexao, TBaseReferencia::Nome());
    if (!conexao.commit()) throw Exception(TextoDoErro(conexao.lastError()));
  } catch (const std::exception& e) {
    conexao.rollback();
    GravarLogErro(QStringLiteral("TDM1.CompletarReferencias:\r") + MensagemDe(e));
  }
}

// A build of an existing database that failed half-way: what it had
// dropped of the model's keys, triggers and routines comes back before the
// start ends.
void DesfazerQuebra(QSqlDatabase conexao, bool sincronizar, int esperaMaxima, const TBancoModelo& pronto) {
  try {
    if (!conexao.isOpen() && !conexao.open()) throw Exception(TextoDoErro(conexao.lastError()));
    TDefTarvECF modelo(conexao, sincronizar);
    const QStringList refeitos = RestaurarChavesEGatilhos(conexao, *modelo.DadosTabela(), pronto, esperaMaxima);
    if (!refeitos.isEmpty())
      GravarLogErro(QStringLiteral("Atualização interrompida: refeitos %1").arg(refeitos.join(QStringLiteral(", "))));
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TDM1.DesfazerQuebra:\r") + MensagemDe(e));
  }
}

// What an upgrade of an existing database needs, checked before it changes
// anything: the user's rights on the database and on the model's, the model
// built from nothing (into pronto), and every table of the database free
// within esperaTabelas seconds.  Empty when the upgrade may go on;
// otherwise what stops it, in Portuguese (the server's own text goes to the
// error log).
QString PrepararAtualizacao(QSqlDatabase conexao, bool sincronizar, int esperaMaxima, int esperaTabelas,
                            bool dentroDoRestore, std::optional<TBancoModelo>& pronto) {
  const QString banco = conexao.databaseName();
  const QString falta = DireitosQueFaltamParaAtualizar(conexao);
  if (!falta.isEmpty()) return falta;
  try {
    pronto.emplace(conexao, sincronizar, esperaMaxima, dentroDoRestore);
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TDM1.PrepararAtualizacao:\r") + MensagemDe(e));
    return QStringLiteral("A estrutura do banco de dados \"%1\" não pôde ser preparada para esta versão do programa: o "
                          "modelo da nova estrutura não pôde ser montado no banco de dados \"%2\" (o motivo está no "
                          "registro de erros do programa).\rNada foi alterado no banco de dados \"%1\": procure o "
                          "suporte.")
        .arg(banco, NomeBancoModelo(banco));
  }
  if (dentroDoRestore) return {};
  const QString ocupadas = TabelasOcupadas(conexao, esperaTabelas);
  conexao.rollback();
  if (ocupadas.isEmpty()) return {};
  pronto.reset();
  return QStringLiteral("A estrutura do banco de dados \"%1\" precisa ser atualizada para esta versão do programa, mas %2"
                        "\rNada foi alterado no banco de dados \"%1\".")
      .arg(banco, ocupadas);
}

void RefazerCodigo(QSqlDatabase conexao, TDB& db, int esperaMaxima) {
  const QStringList refeitos =
      RefazerObjetosDeCodigo(conexao, db, TDefTarvECF::NomeBloqueio(conexao.databaseName().toLower()), esperaMaxima);
  if (!refeitos.isEmpty())
    GravarLogErro(QStringLiteral("Rotinas e gatilhos do banco de dados refeitos: ") + refeitos.join(QStringLiteral(", ")));
}

// Keeps a station out of another station's schema upgrade.  The schema
// class serialises its builds with a named server lock; before building,
// this station waits until no build holds it, so that two stations that
// start a newer program at once do not both upgrade: the second one finds
// the version stored by the first and builds nothing.  While this
// station's own build runs, its identifier is kept in table block (when the
// table exists and is free), so that other stations refuse to connect to a
// database that is being changed; the row goes when the upgrade ends.
class TTravaAtualizacao {
 public:
  TTravaAtualizacao(const QSqlDatabase& conexao, int esperaMaxima) {
    static std::atomic<int> contador{0};
    fNome = QStringLiteral("TDM1.Trava_%1").arg(contador++);
    {
      QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao, fNome);
      db.setDatabaseName(QString());
      db.open();
    }
    try {
      QSqlDatabase db = Conexao();
      if (!db.isOpen()) throw Exception(TextoDoErro(db.lastError()));
      const QString trava = TDefTarvECF::NomeBloqueio(conexao.databaseName().toLower());
      const QDeadlineTimer prazo(qint64(esperaMaxima) * 1000);
      bool avisou = false;
      for (;;) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT GET_LOCK(?, 1)"));
        q.addBindValue(trava);
        if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
        if (q.next() && q.value(0).toInt() == 1) {
          // Free: the build takes it again on its own session.
          QSqlQuery r(db);
          r.prepare(QStringLiteral("DO RELEASE_LOCK(?)"));
          r.addBindValue(trava);
          r.exec();
          break;
        }
        if (prazo.hasExpired())
          throw Exception(QStringLiteral("O banco de dados está sendo atualizado por outra estação. "
                                         "Tente novamente mais tarde."));
        if (!avisou) {
          EscreverLabelStatus(QStringLiteral("Aguardando a atualização do banco de dados por outra estação"));
          avisou = true;
        }
        QCoreApplication::processEvents();
      }
    } catch (...) {
      Liberar();
      throw;
    }
  }

  ~TTravaAtualizacao() { Liberar(); }

  TTravaAtualizacao(const TTravaAtualizacao&) = delete;
  TTravaAtualizacao& operator=(const TTravaAtualizacao&) = delete;

  // Puts this station into table block when the database has the table and
  // no station holds it.  banco comes from the company's settings and is
  // checked to be a plain name before it reaches the statement.
  // Also holds the upgrade's server lock, so that no station stores a sale
  // while the structure changes, and waits up to espera seconds for the
  // sales let through before it: false when one did not end in time (the
  // lock then goes again).
  bool MarcarBlock(const QString& banco, int espera) {
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
    if (!nomeValido.match(banco).hasMatch()) return true;
    {
      QSqlQuery t(Conexao());
      t.prepare(QStringLiteral("SELECT GET_LOCK(?, ?)"));
      t.addBindValue(NomeBloqueioAtualizacao(banco));
      t.addBindValue(espera);
      if (!t.exec() || !t.next() || t.value(0).toInt() != 1) return false;
      if (!EsperarVendasEmCurso(Conexao(), banco, espera)) {
        t.prepare(QStringLiteral("DO RELEASE_LOCK(?)"));
        t.addBindValue(NomeBloqueioAtualizacao(banco));
        t.exec();
        return false;
      }
    }
    QSqlQuery q(Conexao());
    q.prepare(QStringLiteral("INSERT INTO `%1`.block (serial) SELECT ? FROM DUAL "
                             "WHERE NOT EXISTS (SELECT 1 FROM `%1`.block)")
                  .arg(banco));
    q.addBindValue(SerialDaMaquina());
    if (q.exec() && q.numRowsAffected() > 0) {
      fMarcou = true;
      fBanco = banco;
    }
    return true;
  }

 private:
  QSqlDatabase Conexao() const { return QSqlDatabase::database(fNome, false); }

  void Liberar() {
    if (fNome.isEmpty()) return;
    {
      QSqlDatabase db = Conexao();
      if (db.isOpen() && fMarcou) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DELETE FROM `%1`.block WHERE serial = ?").arg(fBanco));
        q.addBindValue(SerialDaMaquina());
        q.exec();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(fNome);
    fNome.clear();
  }

  QString fNome;
  QString fBanco;
  bool fMarcou = false;
};

}  // namespace

void AtualizarBancoRestaurado(QSqlDatabase conexao, bool sincronizar, int esperaMaxima) {
  TDefTarvECF def(conexao, sincronizar);
  def.TempoEsperaBloqueio = esperaMaxima;
  TModeloDoBanco modelo;
  const TSituacaoModelo situacao = ExaminarModelo(conexao, def, sincronizar, modelo);
  conexao.rollback();
  if (situacao == TSituacaoModelo::ProgramaAntigo) {
    // The backup came from a newer program: this one does not take it back
    // to its own model; the stations are told at their start.
    AvisarProgramaAntigo(modelo, false);
  } else if (VerificarVersaoBanco(QStringLiteral("TARV"), conexao, VersaoBDGlobal) == 1 ||
             situacao == TSituacaoModelo::Atualizar) {
    conexao.rollback();  // no table of the connection stays locked while the build runs
    // The model first: a refusal then changes nothing (the restore undoes its swap).
    std::optional<TBancoModelo> pronto;
    if (situacao == TSituacaoModelo::Atualizar) {
      const QString recusa = PrepararAtualizacao(conexao, sincronizar, esperaMaxima, 0, true, pronto);
      if (!recusa.isEmpty()) throw Exception(recusa);
    }
    // With the model there, its comparison changes each table in one statement.
    def.ConciliarComModelo = pronto.has_value();
    try {
      def.CriarBD();
      ConcluirEstrutura(conexao, sincronizar, esperaMaxima, modelo, pronto ? &*pronto : nullptr);
    } catch (const EConstrucaoInterrompida&) {
      throw;
    } catch (...) {
      if (pronto) DesfazerQuebra(conexao, sincronizar, esperaMaxima, *pronto);
      throw;
    }
  }
  // The build gives its model away: the check reads a model of its own.
  TDefTarvECF proprio(conexao, sincronizar);
  RefazerCodigo(conexao, *proprio.DadosTabela(), esperaMaxima);
  // The stock of each location follows from the restored movements, whatever
  // figures the file held (no station sells while the restore's mark is on).
  RefazerEstoqueLocal(conexao);
  if (!conexao.commit()) throw Exception(TextoDoErro(conexao.lastError()));
}

TConexaoPadrao ConexaoPadrao() {
  TConexaoPadrao c;
  c.HostName = Ambiente("TARV_MYSQL_HOST", QStringLiteral("localhost"));
  bool ok = false;
  const int porta = qEnvironmentVariable("TARV_MYSQL_PORT").trimmed().toInt(&ok);
  c.Port = ok && porta > 0 ? porta : 3306;
  c.Database = Ambiente("TARV_MYSQL_DATABASE", QStringLiteral("tarvpdv_s"));
  c.User = Ambiente("TARV_MYSQL_USER", QStringLiteral("root"));
  // An empty password is a password too (a server whose user has none).
  c.Password = qEnvironmentVariableIsSet("TARV_MYSQL_PASSWORD") ? qEnvironmentVariable("TARV_MYSQL_PASSWORD")
                                                                : QStringLiteral("qelx");
  return c;
}

// ---- TDialogoArquivoDM1 ----

bool TDialogoArquivoDM1::Execute() {
  const TSelecionarArquivo selecionar = SetSelecionarArquivo({});
  SetSelecionarArquivo(selecionar);
  if (!selecionar) return false;
  TDialogoArquivo d;
  d.Salvar = fSalvar;
  d.Titulo = Title;
  d.Filtro = Filter;
  d.Extensao = DefaultExt;
  d.NomeProposto = InitialDir.isEmpty() || FileName.isEmpty() || QDir::isAbsolutePath(FileName)
                       ? FileName
                       : QDir(InitialDir).filePath(FileName);
  if (d.NomeProposto.isEmpty()) d.NomeProposto = InitialDir;
  QString arquivo;
  if (!selecionar(d, arquivo) || arquivo.isEmpty()) return false;
  FileName = arquivo;
  return true;
}

// ---- TModuloDados ----

TModuloDados::TModuloDados(QObject* parent) : QObject(parent) {
  static std::atomic<int> contador{0};
  fNomeConexao = QStringLiteral("TDM1.ZConnection_%1").arg(contador++);
  QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), fNomeConexao);
  ConfigurarConexao();
  // The shared queries exist (closed) for the whole life of the module.
  Consultas = std::make_unique<TConsultasDM1>(ZConnection());

  TimerReconect = new QTimer(this);
  TimerReconect->setInterval(10000);
  connect(TimerReconect, &QTimer::timeout, this, &TModuloDados::TimerReconectTimer);
  TimerReconect->start();

  TimerSPED = new QTimer(this);
  TimerSPED->setInterval(1800000);
  connect(TimerSPED, &QTimer::timeout, this, &TModuloDados::TimerSPEDTimer);

  Terminar = [] {
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
  };
}

TModuloDados::~TModuloDados() {
  Consultas.reset();
  {
    QSqlDatabase db = ZConnection();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(fNomeConexao);
}

std::function<TControleCaixa*(QSqlDatabase)> TModuloDados::SetFabricaControleCaixa(
    std::function<TControleCaixa*(QSqlDatabase)> fabrica) {
  return std::exchange(FabricaControleCaixa(), std::move(fabrica));
}

void TModuloDados::ConfigurarConexao() {
  // The values a new company file receives, until ChkBanco sets the ones of
  // the chosen company.
  const TConexaoPadrao p = ConexaoPadrao();
  QSqlDatabase db = ZConnection();
  db.setHostName(p.HostName);
  db.setPort(p.Port);
  db.setDatabaseName(p.Database);
  db.setUserName(p.User);
  db.setPassword(p.Password);
  // A lost server must not freeze the screens for long: the reconnection
  // ping gives up after ten seconds and tries again on its next turn.
  // An update counts the rows it found, not only the ones it changed, so
  // that a save that found no row (changed or deleted by another station)
  // is told apart from one that wrote the values already there.
  db.setConnectOptions(QStringLiteral("CLIENT_COMPRESS=1;MYSQL_OPT_CONNECT_TIMEOUT=10;CLIENT_FOUND_ROWS=1"));
  // Every query of the station gets a DECIMAL as the server's own text
  // ("100000.000"), never as a double whose shortest text is "1e+05".
  db.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

QSqlDatabase TModuloDados::ZConnection() const { return QSqlDatabase::database(fNomeConexao, false); }

bool TModuloDados::Conectado() const { return ZConnection().isOpen(); }

void TModuloDados::Desconectar() {
  QSqlDatabase db = ZConnection();
  if (db.isOpen()) db.close();
}

bool TModuloDados::Conectar() {
  fErroConexao.clear();
  QSqlDatabase db = ZConnection();
  if (db.isOpen()) db.close();
  if (!db.open()) {
    fErroConexao = TextoDoErro(db.lastError());
    return false;
  }
  // A new session: the statements kept on the one before are prepared again.
  NovaSessao(db);
  return ZConnectionAfterConnect();
}

bool TModuloDados::ZConnectionAfterConnect() {
  QSqlDatabase db = ZConnection();
  {
    QSqlQuery q(db);
    // A statement that waits for a table another station's work holds
    // (a restore's swap, a schema upgrade) gives up after a minute with the
    // server's "Lock wait timeout" instead of freezing the screen for the
    // server's default of a year.
    // NOW(), CURDATE() and the columns' defaults read the station's zone.
    try {
      fFusoSessao = DefinirFusoDaSessao(db);
    } catch (const std::exception& e) {
      fErroConexao = QString::fromUtf8(e.what());
      db.close();
      return false;
    }
    if (!q.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")) ||
        !q.exec(QStringLiteral("SET SESSION autocommit = 0, lock_wait_timeout = 60"))) {
      fErroConexao = TextoDoErro(q.lastError());
      db.close();
      return false;
    }
  }
  // The operator logged in, for the log and replication triggers.
  if (!IdOperadorLogado.isEmpty()) {
    try {
      DefinirUsuarioSessao(db, IdOperadorLogado, NomeOperadorLogado);
    } catch (const std::exception& e) {
      fErroConexao = QString::fromUtf8(e.what());
      db.close();
      return false;
    }
  }
  // The largest file from outside the program reads (setting "Arquivos" /
  // "TamanhoMaximoMB", 64 MiB when missing, or before the settings exist).
  try {
    bool ok = false;
    const qint64 mb = GetConfig(QStringLiteral("Arquivos"), QStringLiteral("TamanhoMaximoMB"), 64, db).toString().trimmed().toLongLong(&ok);
    DefinirTamanhoMaximoArquivoExterno(ok && mb > 0 && mb <= 1024 * 1024 ? mb * 1024 * 1024 : 0);
  } catch (const std::exception&) {
    DefinirTamanhoMaximoArquivoExterno(0);
  }
  TAtualizador atualizador;
  atualizador.SetConector(db);
  const bool permitido = atualizador.ChecaPermissaoConexao();
  // Ends the read, so that no table stays locked by an idle session.
  db.rollback();
  if (permitido) return true;
  Mensagem(QStringLiteral("O Banco de dados está sendo atualizado por outra máquina por favor tente novamente mais tarde"),
           QStringLiteral("Atualização do banco de dados"), MB::OK | MB::ICONINFORMATION, true);
  db.close();
  fErroConexao = QStringLiteral("Conexão recusada: o banco de dados está sendo atualizado por outra máquina.");
  ConexaoOk = false;
  if (Terminar) Terminar();
  return false;
}

void TModuloDados::ChkBanco() {
  // The check opens and closes the connection itself; the reconnection
  // ping keeps out of it (it would reopen the session the schema build
  // needs closed).
  fVerificando = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{fVerificando};
  try {
    // 1. The program's numeric code, key of the settings' cipher.
    ConexaoOk = false;
    if (Consultas) Consultas->PrimaryViolationCount = 0;
    CodigoSistema = UValidadores::ChaveDaInstalacao();

    // 2-3. The company and its settings file.
    {
      QString escolhido;
      if (!EscolherEmpresa || !EscolherEmpresa(PastaEmpresas, escolhido)) return;
      ArquivoEmpresa = escolhido;
    }
    if (ArquivoEmpresa.isEmpty() && !PastaEmpresas.isEmpty())
      ArquivoEmpresa = QDir(PastaEmpresas).filePath(CodigoDoArquivo(QCoreApplication::applicationFilePath()) +
                                                    QStringLiteral(".cfg"));
    TConfigIni* config = TConfigIni::GetInstance();
    ConfigIniGlobal = config;
    TConectorZeos& servidor = config->ConectorServidor();
    if (config->NewConfig()) {
      const TConexaoPadrao p = ConexaoPadrao();
      servidor.SetDatabase(p.Database);
      servidor.SetHostName(p.HostName);
      servidor.SetPassword(p.Password);
      servidor.SetPort(p.Port);
      servidor.SetUser(p.User);
    }
    ConexaoOk = true;

    // 4. The connection of the chosen company.
    EscreverLabelStatus(QStringLiteral("Estabelecendo Conexão"));
    Desconectar();
    {
      QSqlDatabase db = ZConnection();
      db.setDatabaseName(servidor.Database());
      db.setHostName(servidor.HostName());
      db.setPassword(servidor.Password());
      db.setPort(servidor.Port());
      db.setUserName(servidor.User());
    }

    // 5. The server's version.
    EscreverLabelStatus(QStringLiteral("Verificando versão do banco de dados"));
    if (!VerificarVersaoMySQL(ZConnection())) {
      ConexaoOk = false;
      return;
    }
    bool bancoNovo = false;
    // The reference database is a database of its own: it is loaded on a
    // session and a thread of its own while the company's schema is built,
    // and ready before anything reads it.  For a database that does not
    // exist yet the load begins at once, while this station waits for its
    // turn to build; the load has a lock and a completeness check of its
    // own, so that a station that finds the build done loads nothing twice.
    std::optional<TCargaReferenciaParalela> carga;
    if (!Conectar()) {
      if (!ConexaoOk) return;  // refused by the after-connect check
      // On an empty server the database does not exist yet: the version
      // check below asks for the build, which creates it.
      if (!BancoInexistente(ZConnection().lastError())) {
        // A database not granted to the user: said in Portuguese, the
        // server's own text to the error log.
        const QString recusa =
            MensagemErroConexao(ZConnection().lastError(), servidor.User(), servidor.Database());
        if (recusa.isEmpty()) throw Exception(fErroConexao);
        GravarLogErro(QStringLiteral("TDM1.ChkBanco:\r") + fErroConexao);
        ConexaoOk = false;
        Mensagem(QStringLiteral("Erro na conexão.\r") + recusa, QStringLiteral("MySQL"), MB::OK | MB::ICONERROR, true);
        if (Terminar) Terminar();
        return;
      }
      // Its first user's password is hashed while it is built.
      TControleAcesso::AdiantarSenhaInicialDeBancoNovo();
      carga.emplace(ZConnection(), TBaseReferencia::Nome());
      bancoNovo = true;
    } else if (RestoreEmAndamento(ZConnection())) {
      Desconectar();
      ConexaoOk = false;
      Mensagem(QStringLiteral("O banco de dados \"%1\" está sendo restaurado de um backup.\r"
                              "Aguarde o fim do restore e abra o programa novamente.")
                   .arg(ZConnection().databaseName()),
               QStringLiteral("Restore em andamento"), MB::OK | MB::ICONINFORMATION, true);
      if (Terminar) Terminar();
      return;
    }

    // 6. Replication on when the server says there are two servers.
    if (!config->Sincronizar()) {
      int qtde = 1;
      try {
        bool ok = false;
        qtde = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV"), 1, ZConnection()).toString().toInt(&ok);
        if (!ok) qtde = 1;
      } catch (const std::exception&) {
        qtde = 1;
      }
      if (qtde == 2) config->SetSincronizar(true);
    }
    // The keys this server hands out follow the server settings as they are
    // now, whoever changed them and whenever.
    try {
      if (AlinharSequenciaDoServidor(ZConnection())) ZConnection().commit();
    } catch (const std::exception& e) {
      GravarLogErro(QStringLiteral("TDM1.ChkBanco: ") + MensagemDe(e));
    }

    // A restore stopped half-way (the program or the server killed in its
    // swap, its upgrade or its undo) is finished or undone before anything
    // reads the database, as the restore itself would have done it.
    QString avisoRestore;
    QString guardadoRestore;
    if (!bancoNovo) {
      const QString banco = ZConnection().databaseName();
      TRestoreRetomado r;
      try {
        r = TRestore::Retomar(ZConnection(), [&](QSqlDatabase c) {
          AtualizarBancoRestaurado(c, config->Sincronizar(), EsperaMaximaAtualizacao);
        });
      } catch (const std::exception& e) {
        GravarLogErro(QStringLiteral("TDM1.ChkBanco: restore interrompido:\r") + MensagemDe(e));
        Desconectar();
        ConexaoOk = false;
        Mensagem(QStringLiteral("O restore do banco de dados \"%1\" foi interrompido antes do fim, e a abertura do "
                                "programa não conseguiu concluí-lo nem desfazê-lo (o motivo está no registro de erros do "
                                "programa).\rNenhuma venda é aceita nesse banco de dados: procure o suporte antes de "
                                "abrir o programa novamente.")
                     .arg(banco),
                 QStringLiteral("Restore"), MB::OK | MB::ICONERROR, true);
        if (Terminar) Terminar();
        return;
      }
      if (r.Ocupado) {
        Desconectar();
        ConexaoOk = false;
        Mensagem(QStringLiteral("O banco de dados \"%1\" está sendo restaurado de um backup.\r"
                                "Aguarde o fim do restore e abra o programa novamente.")
                     .arg(banco),
                 QStringLiteral("Restore em andamento"), MB::OK | MB::ICONINFORMATION, true);
        if (Terminar) Terminar();
        return;
      }
      avisoRestore = TRestore::MensagemRetomada(banco, r);
      guardadoRestore = r.Guardado;
    }

    // 7-8. The schema of this program against the stored one.
    TDefTarvECF def(ZConnection(), config->Sincronizar());
    def.TempoEsperaBloqueio = EsperaMaximaAtualizacao;
    int resultado = VerificarVersaoBanco(QStringLiteral("TARV"), ZConnection(), VersaoBDGlobal);
    // Whatever the version numbers say, the structure the database was last
    // brought to decides: a database of another model is brought to this
    // program's, unless a newer program brought it to a newer one.
    TModeloDoBanco modelo;
    TSituacaoModelo situacao = TSituacaoModelo::Atualizar;
    bool avisarAntigo = false;
    auto decidir = [&] {
      if (!Conectado()) {
        modelo.Impressao = ImpressaoDoModelo(*def.DadosTabela()).Geral;
        return;
      }
      situacao = ExaminarModelo(ZConnection(), def, config->Sincronizar(), modelo);
      ZConnection().rollback();
      if (resultado == 3) return;
      if (situacao == TSituacaoModelo::ProgramaAntigo) {
        if (resultado == 1) resultado = 0;
        avisarAntigo = true;
      } else if (situacao == TSituacaoModelo::Atualizar) {
        resultado = 1;
      }
    };
    decidir();
    // A database this start created from nothing holds every routine and
    // trigger of the model: the build made them, and nothing else wrote there.
    bool criadoAgora = false;
    if (resultado == 1) {
      if (Conectado()) ZConnection().rollback();  // no table stays locked while waiting
      TTravaAtualizacao trava(ZConnection(), EsperaMaximaAtualizacao);
      // Another station may have upgraded the schema while this one waited.
      if (!Conectado() && !Conectar() && !ConexaoOk) return;
      // (A database there now was made by another station.)
      if (Conectado()) bancoNovo = false;
      resultado = VerificarVersaoBanco(QStringLiteral("TARV"), ZConnection(), VersaoBDGlobal);
      decidir();
      if (resultado == 1) {
        EscreverLabelStatus(QStringLiteral("Verificando estrutura do banco de dados"));
        // An existing database whose structure changes: before anything is
        // changed, the start knows it can finish (the rights, the model, the
        // tables free of other stations), or it says what is missing and
        // changes nothing.
        std::optional<TBancoModelo> pronto;
        if (!bancoNovo && situacao == TSituacaoModelo::Atualizar) {
          QString recusa;
          try {
            recusa = PrepararAtualizacao(ZConnection(), config->Sincronizar(), EsperaMaximaAtualizacao,
                                         EsperaTabelasAtualizacao, false, pronto);
          } catch (const std::exception& e) {
            GravarLogErro(QStringLiteral("TDM1.ChkBanco:\r") + MensagemDe(e));
            recusa = QStringLiteral("A estrutura do banco de dados \"%1\" não pôde ser verificada para esta versão do "
                                    "programa (o motivo está no registro de erros do programa).\rNada foi alterado no "
                                    "banco de dados \"%1\": procure o suporte.")
                         .arg(ZConnection().databaseName());
          }
          if (!recusa.isEmpty()) {
            GravarLogErro(QStringLiteral("TDM1.ChkBanco: atualização da estrutura recusada:\r") + recusa);
            carga.reset();
            ConexaoOk = false;
            Mensagem(recusa, QStringLiteral("Atualização do banco de dados"), MB::OK | MB::ICONERROR, true);
            if (Terminar) Terminar();
            return;
          }
        }
        const QString nomeBanco = ZConnection().databaseName();
        Desconectar();
        if (!trava.MarcarBlock(nomeBanco, EsperaTabelasAtualizacao)) {
          carga.reset();
          ConexaoOk = false;
          const QString recusa =
              QStringLiteral("A estrutura do banco de dados \"%1\" precisa ser atualizada para esta versão do programa, "
                             "mas outras estações estão gravando vendas que não terminaram em %2 segundos.\rAguarde "
                             "essas vendas e abra o programa novamente. Nada foi alterado no banco de dados \"%1\".")
                  .arg(nomeBanco)
                  .arg(EsperaTabelasAtualizacao);
          GravarLogErro(QStringLiteral("TDM1.ChkBanco: ") + recusa);
          Mensagem(recusa, QStringLiteral("Atualização do banco de dados"), MB::OK | MB::ICONERROR, true);
          if (Terminar) Terminar();
          return;
        }
        QStringList copiaEmCarga;
        if (!carga) carga.emplace(ZConnection(), TBaseReferencia::Nome());
        // With the model there, its comparison changes each table in one statement.
        def.ConciliarComModelo = pronto.has_value();
        auto construir = [&] {
          def.CriarBD();
          CarregarBaseReferencia(*carga);
          if (bancoNovo && !config->Sincronizar()) copiaEmCarga = carga->TabelasDeChavesDistintas();
          carga.reset();
          if (!Conectar()) {
            if (!ConexaoOk) return false;
            throw Exception(fErroConexao);
          }
          ConcluirEstrutura(ZConnection(), config->Sincronizar(), EsperaMaximaAtualizacao, modelo,
                            pronto ? &*pronto : nullptr);
          // An existing shop receives the reference rows it lacks (a table
          // the new build brought, the CST codes): its own rows stay.
          if (pronto) CompletarReferencias(ZConnection());
          return true;
        };
        try {
          if (!construir()) return;
        } catch (const std::exception& e) {
          // The server's and the build's own text go to the error log.
          GravarLogErro(QStringLiteral("TDM1.ChkBanco:\r") + MensagemDe(e));
          carga.reset();
          // (A stop that plays a kill leaves what a kill leaves.)
          if (pronto && !dynamic_cast<const EConstrucaoInterrompida*>(&e))
            DesfazerQuebra(ZConnection(), config->Sincronizar(), EsperaMaximaAtualizacao, *pronto);
          ConexaoOk = false;
          if (bancoNovo && MensagemDe(e).contains(QStringLiteral("Access denied"))) {
            Mensagem(QStringLiteral("O banco de dados \"%1\" não existe no servidor e o usuário \"%2\" não tem "
                                    "permissão para criá-lo (acesso negado).\rCrie o banco de dados no servidor, conceda "
                                    "a permissão ao usuário ou confira o arquivo da empresa.")
                         .arg(ZConnection().databaseName(), ZConnection().userName()),
                     QStringLiteral("Atualização do banco de dados"), MB::OK | MB::ICONERROR, true);
            if (Terminar) Terminar();
            return;
          }
          Mensagem(QStringLiteral("A estrutura do banco de dados \"%1\" não pôde ser %2 para esta versão do programa (o "
                                  "motivo está no registro de erros do programa).\rO programa não pode ser usado com "
                                  "esse banco de dados até isso ser resolvido: procure o suporte.")
                       .arg(ZConnection().databaseName(), bancoNovo ? QStringLiteral("criada") : QStringLiteral("atualizada")),
                   QStringLiteral("Atualização do banco de dados"), MB::OK | MB::ICONERROR, true);
          if (Terminar) Terminar();
          return;
        }
        // A database just built has no user yet: the first login's
        // password hash begins now, while the rest of the start goes on.
        TControleAcesso::AdiantarUsuarioInicial(ZConnection());
        ZConnection().rollback();
        if (AoConstruirBanco) AoConstruirBanco(copiaEmCarga);
        criadoAgora = bancoNovo;
      } else if (Conectado()) {
        ZConnection().rollback();
      }
    }
    // Routines and triggers the database lacks (a restored backup made
    // without routines, a restore stopped while its triggers were off) are
    // built again whatever the stored version says.
    if (resultado != 3 && ConexaoOk && !criadoAgora) {
      if (!Conectado() && !Conectar()) {
        if (!ConexaoOk) return;
        throw Exception(fErroConexao);
      }
      EscreverLabelStatus(QStringLiteral("Verificando rotinas do banco de dados"));
      // A build gives its model away: the check then reads a model of its own.
      std::optional<TDefTarvECF> modelo;
      if (!def.DadosTabela()) modelo.emplace(ZConnection(), config->Sincronizar());
      RefazerCodigo(ZConnection(), modelo ? *modelo->DadosTabela() : *def.DadosTabela(), EsperaMaximaAtualizacao);
      // A restore stopped in its swap left its mark: the code is whole now,
      // and the database sells again.
      if (!GetConfig(kGrupoRestore, kChaveRestore, QString(), ZConnection()).toString().isEmpty()) {
        RetirarMarcaRestore(ZConnection());
        GravarLogErro(QStringLiteral("Restore interrompido: rotinas e gatilhos do banco de dados refeitos na abertura."));
      }
    }
    // A newer program brought the database to a newer model: the station is
    // told before it sells.
    if (avisarAntigo && ConexaoOk && resultado != 3) {
      if (!Conectado() && !Conectar()) {
        if (!ConexaoOk) return;
        throw Exception(fErroConexao);
      }
      AvisarProgramaAntigo(modelo, true, ZConnection());
      ZConnection().rollback();
    }
    if (resultado == 3) {
      ConexaoOk = false;
      Mensagem(QStringLiteral("Versão atualizada.\rAguarde a atualização do servidor principal."),
               QStringLiteral("Banco Online"), MB::OK | MB::ICONERROR, true);
      return;
    }

    // 9. The run's registry, till and station.
    if (ConexaoOk) {
      EscreverLabelStatus(QString());
      if (!Conectado() && !Conectar()) {
        if (!ConexaoOk) return;
        throw Exception(fErroConexao);
      }
      {
        TAtualizador atualizador;
        atualizador.SetConector(ZConnection());
        atualizador.LiberaConexoes();
      }
      if (AoVerificarBanco) AoVerificarBanco();
      if (FabricaControleCaixa()) ControleCaixaGlobal = FabricaControleCaixa()(ZConnection());
      IdCaixaAtual = config->IdCaixa();
      if (!Conectado() && !Conectar()) {
        if (!ConexaoOk) return;
        throw Exception(fErroConexao);
      }
      ZConnection().rollback();
      // What the start did of a restore stopped half-way, and the old rows
      // it kept: they go only when the user says so.
      if (!avisoRestore.isEmpty()) Mensagem(avisoRestore, QStringLiteral("Restore"), MB::OK | MB::ICONINFORMATION, true);
      if (!guardadoRestore.isEmpty() &&
          Mensagem(TRestore::PerguntaGuardado(guardadoRestore), QStringLiteral("Restore"),
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2, true) == IDYES) {
        try {
          TRestore::ApagarGuardado(ZConnection());
        } catch (const std::exception& e) {
          GravarLogErro(QStringLiteral("TDM1.ChkBanco:\r") + MensagemDe(e));
          Mensagem(QStringLiteral("O banco de dados \"%1\" não pôde ser apagado agora (o motivo está no registro de "
                                  "erros do programa); os registros continuam guardados nele.")
                       .arg(guardadoRestore),
                   QStringLiteral("Restore"), MB::OK | MB::ICONWARNING, true);
        }
      }
    }
  } catch (const std::exception& e) {
    const QString msg = MensagemDe(e);
    if (msg.contains(QStringLiteral("t connect")))
      Mensagem(QStringLiteral("Erro na conexão.\rNão foi possivel se conectar ao servidor."), QStringLiteral("MySQL"),
               MB::OK | MB::ICONERROR, true);
    else
      Mensagem(QStringLiteral("Erro na conexão.\r") + msg, QStringLiteral("MySQL"), MB::OK | MB::ICONERROR, true);
    ConexaoOk = false;
    if (Terminar) Terminar();
  }
}

void TModuloDados::CarregarBaseReferencia(TCargaReferenciaParalela& carga) {
  // Without the reference tables the program still works (its lookups are
  // only short of rows): a failure goes to the error log.
  try {
    EscreverLabelStatus(QStringLiteral("Carregando tabelas de referência"));
    carga.Esperar();
  } catch (const std::exception& e) {
    try {
      GravarLogErro(QStringLiteral("TDM1.CarregarBaseReferencia: ") +
                    MensagemDe(e));
    } catch (...) {
    }
  }
}

void TModuloDados::CriaUpdateSQL() {
  EscreverLabelStatus(QStringLiteral("Carregando Componentes"));
  // The shared queries receive their insert, update and delete statements
  // (and their fields' display widths) from their own unit.
  if (Consultas) Consultas->CriaUpdateSQL();
}

void TModuloDados::TimerReconectTimer() {
  if (fVerificando) return;
  try {
    QSqlDatabase db = ZConnection();
    if (!db.isOpen()) {
      // Closed on purpose (before the database check, or refused): nothing
      // to bring back.
      if (!ConexaoOk) return;
    } else {
      QSqlQuery ping(db);
      if (ping.exec(QStringLiteral("SELECT 1"))) {
        // A session on a fixed offset follows the station into its summer time.
        if (FusoDaSessaoVencido(fFusoSessao)) fFusoSessao = DefinirFusoDaSessao(db);
        return;
      }
    }
    // The session is gone, and with it what the screens had not saved.
    const QStringList perdidas = PerderTrabalhos ? PerderTrabalhos(db) : QStringList();
    const bool voltou = Conectar();
    if (!perdidas.isEmpty())
      Mensagem(QStringLiteral("A conexão com o servidor de banco de dados foi perdida%1.\r"
                              "As alterações ainda não salvas da(s) tela(s) \"%2\" foram perdidas: cancele a tela e "
                              "digite os dados novamente.")
                   .arg(voltou ? QStringLiteral(" e restabelecida") : QString(),
                        perdidas.join(QStringLiteral("\", \""))),
               QStringLiteral("Conexão com o servidor"), MB::OK | MB::ICONWARNING, true);
  } catch (...) {
    // The next turn tries again.
  }
}

const QString& TModuloDados::AvisoSPED() { return kAvisoSPED; }

void TModuloDados::TimerSPEDTimer() {
  if (AvisoSemTeclado && AvisoSemTeclado(kAvisoSPED)) return;
  MensagemTempo(kAvisoSPED, QCoreApplication::applicationName(), 15, TTipoMensagem::tmAviso, false);
}
