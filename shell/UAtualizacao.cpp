/*
 * Asks the shop's update service for a newer package, downloads and checks it, unpacks it into a
 * new folder and starts the updater found there. Execute drives this: two requests give the
 * package's address and digest, PrepararPasta sets fArquivoDestino, from which later steps take
 * the folder, and IniciarAtualizador hands over and asks the program to end. The table block holds
 * the serial of the updating machine; Travar writes it and LiberaConexoes removes it. fPasta owns
 * the folder until the updater has started. An error on the way drops the folder and this
 * machine's lock before it is raised again.
 */
#include "shell/UAtualizacao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uDTL.h"
#include "shell/UConfig.h"
#include "shell/UDownload.h"
#include "voza/base/VOZaHTTP.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkInformation>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kTitulo = QStringLiteral("Atualização");
// Where the shop sets the address of its update service (no address is built in).
const QString kAvisoEnderecoServico =
    QStringLiteral("informe o \"Endereço do serviço de atualizações e envio de arquivos\" em Configurações, aba Geral");
const QString kNomeAtualizador = QStringLiteral("Atualizador.exe");

QString CodigoProduto() {
  const QString cod = CodigoDoArquivo(QCoreApplication::applicationFilePath());
  return cod.isEmpty() ? QStringLiteral("TARV") : cod;
}

// Only a definite "disconnected" stops the check. With no backend, or one that cannot tell, the
// answer is true and the request itself finds out.
bool InternetDoSistema() {
  if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) return true;
  return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

// The detached signature of the data against the public key (base64 DER).
bool AssinaturaConfere(const QByteArray& dados, const QByteArray& assinatura, const QByteArray& chaveBase64) {
  // Bytes that do not decode to a key raise instead of returning false, so a wrong setting is told
  // apart from a signature that does not match. d2i_PUBKEY moves the pointer it is given, which is
  // why p is a separate variable.
  const QByteArray der = QByteArray::fromBase64(chaveBase64.trimmed());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  EVP_PKEY* chave = d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
  if (!chave) throw Exception(QStringLiteral("A chave pública de verificação da atualização é inválida."));
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const int tipo = EVP_PKEY_get_base_id(chave);
  // Ed25519 and Ed448 do their own hashing and OpenSSL wants no digest for them; other keys, such
  // as RSA, are checked over SHA-256.
  const EVP_MD* md = (tipo == EVP_PKEY_ED25519 || tipo == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
  bool ok = EVP_DigestVerifyInit(ctx, nullptr, md, nullptr, chave) == 1 &&
            EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                             static_cast<size_t>(assinatura.size()),
                             reinterpret_cast<const unsigned char*>(dados.constData()),
                             static_cast<size_t>(dados.size())) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(chave);
  return ok;
}

// A pipe whose read end the updater inherits: the bytes wait in it (they
// are far below the pipe's capacity), the write end is closed at once.
class TCanoConexao {
 public:
  explicit TCanoConexao(const QByteArray& dados) {
    // O_CLOEXEC keeps both ends out of programs started meanwhile, until Herdar lifts it from the
    // read end.
    if (::pipe2(fFds, O_CLOEXEC) != 0) throw Exception(QStringLiteral("Não foi possível preparar a conexão do atualizador."));
    const bool ok = ::write(fFds[1], dados.constData(), size_t(dados.size())) == dados.size();
    ::close(fFds[1]);
    fFds[1] = -1;
    if (!ok) {
      // A constructor that throws gets no destructor call, so the read end is closed by hand.
      Fechar();
      throw Exception(QStringLiteral("Não foi possível preparar a conexão do atualizador."));
    }
  }
  ~TCanoConexao() { Fechar(); }
  TCanoConexao(const TCanoConexao&) = delete;
  TCanoConexao& operator=(const TCanoConexao&) = delete;
  QString Caminho() const { return QStringLiteral("/dev/fd/%1").arg(fFds[0]); }
  // Only for the start of the updater: the read end crosses into it.
  void Herdar() { ::fcntl(fFds[0], F_SETFD, 0); }
  void Fechar() {
    if (fFds[0] >= 0) ::close(fFds[0]);
    fFds[0] = -1;
  }

 private:
  int fFds[2] = {-1, -1};
};

QByteArray LerArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + caminho);
  return f.readAll();
}

}  // namespace

// TEMP wins over the system's folder. With /tmp and the code TARV the path is
// /tmp/AtualizadorTARV/AtualizadorTARV.zlib; nothing is created here.
QString TAtualizador::ArquivoPadrao() {
  QString temp = qEnvironmentVariable("TEMP");
  if (temp.isEmpty()) temp = QDir::tempPath();
  const QString cod = CodigoProduto();
  return QDir(temp).filePath(QStringLiteral("Atualizador") + cod) + QStringLiteral("/Atualizador") + cod +
         QStringLiteral(".zlib");
}

TAtualizador::TAtualizador() {
  fArquivoDestino = ArquivoPadrao();
  TemInternet = InternetDoSistema;
  Terminar = [] { QCoreApplication::quit(); };
}

TAtualizador::~TAtualizador() = default;

// For example "C:\Meu App\" becomes "C^~Meu|App~"; a "/" passes unchanged.
QString TAtualizador::PastaParaLinhaDeComando(QString pasta) {
  pasta.replace(QLatin1Char(' '), QLatin1Char('|'));
  pasta.replace(QLatin1Char(':'), QLatin1Char('^'));
  pasta.replace(QLatin1Char('\\'), QLatin1Char('~'));
  return pasta;
}

// Only another machine's serial in the first row of block refuses the connection; a table that
// cannot be read or has no row lets it through.
bool TAtualizador::ChecaPermissaoConexao() {
  QSqlQuery q(fConector);
  if (!q.exec(QStringLiteral("SELECT serial FROM block"))) return true;
  if (!q.next()) return true;
  return q.value(0).toString() == SerialDaMaquina();
}

// Unlike in ChecaPermissaoConexao, a failed read raises here. A row already there, whichever
// machine wrote it, is left as it is.
void TAtualizador::Travar() {
  QSqlQuery q(fConector);
  if (!q.exec(QStringLiteral("SELECT serial FROM block")))
    throw Exception(q.lastError().text());
  if (q.next()) return;
  QSqlQuery ins(fConector);
  ins.prepare(QStringLiteral("INSERT INTO block SET serial = ?"));
  ins.addBindValue(SerialDaMaquina());
  if (!ins.exec()) throw Exception(ins.lastError().text());
  fConector.commit();
}

// The delete has no condition and empties the table, so the serial test before it is what keeps
// another machine's lock. Finding no row is normal: Execute calls this on an error even when no
// lock was made yet.
void TAtualizador::LiberaConexoes() {
  QSqlQuery q(fConector);
  if (!q.exec(QStringLiteral("SELECT serial FROM block")) || !q.next()) return;
  if (q.value(0).toString() != SerialDaMaquina()) return;
  ExecutarSQL(fConector, QStringLiteral("DELETE FROM block"), true);
}

// Accepts https with a host, or plain http to this machine when PermitirHttpLocal is set. The
// message leaves out the address's user data and query, which may hold secrets.
void TAtualizador::VerificarEndereco(const QString& url) const {
  const QUrl u(url);
  const QString esquema = u.scheme().toLower();
  if (u.isValid() && !u.host().isEmpty() && esquema == QLatin1String("https")) return;
  const QString host = u.host();
  if (PermitirHttpLocal && esquema == QLatin1String("http") &&
      (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1")))
    return;
  throw Exception(QStringLiteral("O endereço de atualização precisa usar HTTPS: ") + u.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
}

// Sends one form field and returns the answer's text. An address that VerificarEndereco refuses
// raises at once; a failed request, a redirection to a refused address or a blank answer only
// costs one of three tries, and after the third the result is blank text.
QString TAtualizador::Postar(const QString& url, const QString& campo, const QString& valor) const {
  VerificarEndereco(url);
  const QByteArray fronteira = "----TarvPDV" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
  QByteArray corpo;
  corpo += "--" + fronteira + "\r\n";
  corpo += "Content-Disposition: form-data; name=\"" + campo.toUtf8() + "\"\r\n\r\n";
  corpo += valor.toUtf8() + "\r\n";
  corpo += "--" + fronteira + "--\r\n";
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    TVOZaHTTP http;
    http.SetIsUTF8(true);
    http.SetTimeOut(60000);
    http.Headers() << QStringLiteral("Accept: text/html, */*")
                   << QStringLiteral(
                          "User-Agent: Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0");
    http.SetMimeType(QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(fronteira));
    http.Document() = corpo;
    try {
      http.HTTPPost(url);
      // A redirection never takes the answer off the allowed addresses.
      VerificarEndereco(http.URLFinal());
    } catch (const std::exception&) {
      continue;
    }
    if (!http.RespHTTP().isEmpty()) return http.RespHTTP();
  }
  return {};
}

void TAtualizador::PrepararPasta() {
  // A new folder of a name nobody could guess, made by this user for this
  // user alone (mode 0700): nothing another user placed can be taken for
  // part of the package.
  const QFileInfo padrao(ArquivoPadrao());
  auto pasta = std::make_unique<QTemporaryDir>(padrao.absolutePath() + QStringLiteral("-XXXXXX"));
  if (!pasta->isValid())
    throw Exception(QStringLiteral("Não foi possível criar a pasta de atualização em ") +
                    QFileInfo(padrao.absolutePath()).absolutePath() + QStringLiteral(": ") + pasta->errorString());
  fArquivoDestino = pasta->filePath(padrao.fileName());
  fPasta = std::move(pasta);
}

void TAtualizador::IniciarAtualizador() {
  const QString pasta = QFileInfo(fArquivoDestino).absolutePath();
  const QString programa = QDir(pasta).filePath(kNomeAtualizador);
  if (!QFileInfo(programa).isFile())
    throw Exception(QStringLiteral("O pacote de atualização não contém o programa ") + kNomeAtualizador);
  // An unpacked file need not be executable, and startDetached fails without the right to run it.
  QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // The secrets reach the updater through a pipe it inherits and reads as
  // the file "/dev/fd/N": no file on any disk keeps them.
  const QByteArray dados = "usuario=" + fConector.userName().toUtf8() + "\nsenha=" + fConector.password().toUtf8() +
                           "\ncodigosistema=" + QByteArray::number(CodigoSistema) + "\n";
  TCanoConexao cano(dados);
  const QString arquivoConexao = cano.Caminho();

  QString pastaPrograma = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  if (!pastaPrograma.endsWith(QDir::separator())) pastaPrograma += QDir::separator();
  // The arguments go by position, with the database name in both the third and the fourth place.
  // The user and the password are not among them: they go through the pipe.
  const QStringList argumentos{fConector.hostName(),     QString::number(fConector.port()),
                               fConector.databaseName(), fConector.databaseName(),
                               PastaParaLinhaDeComando(pastaPrograma), arquivoConexao};
  QProcess processo;
  processo.setProgram(programa);
  processo.setArguments(argumentos);
  processo.setWorkingDirectory(pasta);
  // The read end becomes inheritable just before the start and this side's copy is closed just
  // after it, which keeps the time short in which another child process could get it.
  cano.Herdar();
  const bool iniciado = processo.startDetached();
  cano.Fechar();
  if (!iniciado) throw Exception(QStringLiteral("Não foi possível iniciar o atualizador ") + programa);
  // The updater runs from the folder: it stays.
  if (fPasta) fPasta->setAutoRemove(false);
  // The default, quit, only asks the event loop to end, so control comes back and Execute still
  // records the date.
  if (Terminar) Terminar();
}

void TAtualizador::Execute(TTipoAtualizador Tipo, TRetornoAtualizacao& Retorno) {
  Retorno.Situacao = saSemAtualizacao;
  Retorno.Mensagem.clear();
  TConfigIni* config = TConfigIni::GetInstance();
  if (Tipo == Automatica && config->UltChecAtualizacao() == QDate::currentDate()) return;
  if (TemInternet && !TemInternet()) return;

  auto avisar = [&](TSituacaoAtualizacao situacao, const QString& texto) {
    Retorno.Situacao = situacao;
    Retorno.Mensagem = texto;
    Mensagem(texto, kTitulo, MB::OK | MB::ICONINFORMATION);
  };

  try {
    const QString programa = QCoreApplication::applicationFilePath();
    const QString linhaId = Empresa.CNPJ + QLatin1Char('!') + CodigoProduto() + QLatin1Char('!') +
                            VersaoDoArquivo(programa);
    // a is 5 to 8 and b is 1 to 5, drawn anew for each check. Their characters in tabela go before
    // the enciphered text, so that the receiver can undo it: with a = 6 and b = 2 the line starts
    // with tabela's 6th and 2nd characters.
    const int a = 5 + static_cast<int>(QRandomGenerator::global()->bounded(4));
    const int b = 1 + static_cast<int>(QRandomGenerator::global()->bounded(5));
    const QString& tabela = UValidadores::TabelaTeclado();
    const QString linha =
        CodificarURL(QString(tabela.at(a - 1)) + tabela.at(b - 1) + UValidadores::Criptografar(linhaId, b, a));

    const QString servico =
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), QString(), fConector).toString().trimmed();
    // No address, or one that gives no answer: one line on the status bar
    // when the check runs by itself, the message when the user asked.
    const auto semServico = [&](const QString& texto) {
      if (Tipo == Automatica) {
        Retorno.Situacao = saSemAtualizacao;
        Retorno.Mensagem = texto;
        EscreverLabelStatus(texto);
      } else {
        avisar(saSemAtualizacao, texto);
      }
    };
    if (servico.isEmpty()) {
      semServico(QStringLiteral("Atualizações não verificadas: ") + kAvisoEnderecoServico + QLatin1Char('.'));
      return;
    }
    const QString endereco = Postar(servico, QStringLiteral("serv"), QStringLiteral("atualizar")).trimmed();
    if (!endereco.contains(QLatin1String(".com"))) {
      semServico(QStringLiteral("Não foi possível verificar se o sistema tem atualizações disponíveis em %1: confira o "
                                "\"Endereço do serviço de atualizações e envio de arquivos\" em Configurações, aba "
                                "Geral.")
                     .arg(servico));
      return;
    }

    const QString resposta = Postar(endereco, QStringLiteral("line"), linha).trimmed();
    if (resposta.isEmpty()) {
      avisar(saSemAtualizacao, QStringLiteral("Esta versão do sistema não possui atualizações disponíveis."));
    } else {
      // The answer starts as the request does, with two characters that stand for positions in
      // tabela. Positions count from 1, so a character not in tabela gives 0, and so does a
      // missing second one; both are refused below.
      const int ra = static_cast<int>(tabela.indexOf(resposta.at(0))) + 1;
      const int rb = resposta.size() > 1 ? static_cast<int>(tabela.indexOf(resposta.at(1))) + 1 : 0;
      if (ra < 1 || ra > UValidadores::QtdeAlfabetos || rb < 1)
        throw Exception(QStringLiteral("Resposta inválida do serviço de atualização."));
      const QString claro = UValidadores::Descriptografar(resposta.mid(2), rb, ra);
      // The first 32 characters are the package's MD5 in hexadecimal, the rest is its address.
      fMD5 = claro.left(32);
      const QString enderecoPacote = claro.mid(32).trimmed();
      VerificarEndereco(enderecoPacote);

      // The key comes from the station's own settings, not from the service's answer. Without one
      // nothing is downloaded.
      const QByteArray chave = config->LerValor(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica"), QString())
                                   .toString()
                                   .toLatin1();
      if (chave.trimmed().isEmpty()) {
        avisar(saAtualizacaoPendente,
               QStringLiteral("A atualização foi recusada: nenhuma chave pública de verificação está configurada "
                              "(Atualizacao, ChavePublica)."));
        return;
      }

      // Has to come before the downloads: it changes fArquivoDestino, the path both files are
      // named after.
      PrepararPasta();
      MostrarProgresso(kTitulo, QStringLiteral("Download em andamento"), QString(), 100);
      int passo = 0;
      TDownload download;
      download.URLDownload = enderecoPacote;
      download.FileName = fArquivoDestino;
      download.ProgressBar = [&passo](qint64 pos, qint64 max) {
        // Turns bytes into steps out of 100: at 50 of 200 bytes pct is 25, and with passo at 20
        // the bar moves five times. An unknown size, max 0, leaves it still.
        const int pct = max > 0 ? static_cast<int>(pos * 100 / max) : 0;
        while (passo < pct) {
          AvancarProgresso(0);
          ++passo;
        }
      };
      if (!download.Execute()) throw Exception(QStringLiteral("Não foi possível baixar o arquivo de atualização."));
      TDownload assinatura;
      assinatura.URLDownload = enderecoPacote + QStringLiteral(".sig");
      assinatura.FileName = fArquivoDestino + QStringLiteral(".sig");
      const bool temAssinatura = assinatura.Execute();

      // One read of the package: the bytes checked are the bytes unpacked.
      const QByteArray pacote = LerArquivo(fArquivoDestino);
      if (QString::fromLatin1(QCryptographicHash::hash(pacote, QCryptographicHash::Md5).toHex()).toUpper() !=
          fMD5.toUpper()) {
        FecharProgresso();
        DescartarPasta();
        avisar(saAtualizacaoPendente, QStringLiteral("O arquivo de atualização está corrompido."));
        return;
      }
      // temAssinatura is tested first, so the signature file is read only when it was downloaded.
      // Unpacking waits until this check and the digest have both passed.
      if (!temAssinatura || !AssinaturaConfere(pacote, LerArquivo(assinatura.FileName), chave)) {
        FecharProgresso();
        DescartarPasta();
        avisar(saAtualizacaoPendente,
               QStringLiteral("A assinatura do arquivo de atualização não confere. A atualização foi recusada."));
        return;
      }
      DescompactarDados(pacote, QFileInfo(fArquivoDestino).absolutePath());

      const int qtdeServ = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV"), 1, fConector).toInt();
      const int idServ = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 1, fConector).toInt();
      // Server 2 of 3 is secondary; server 1, or a single server whatever its number, is not. Both
      // settings default to 1.
      const bool secundario = !(idServ == 1 || qtdeServ <= 1);
      const int versaoPublicada = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("VERSAO_BD"), 0, fConector).toInt();
      const QString versaoGravada =
          GetConfig(CodigoProduto(), QStringLiteral("VersaoAtual"), QStringLiteral("0.0.0.0"), fConector).toString();
      // The lock is skipped on a secondary server, when fVersaoBD is below VERSAO_BD, or when
      // CompararVersao gives 1 for the saved version against this program's. It is taken before
      // the updater starts, so that it already stands when the updater begins.
      if (!secundario && fVersaoBD >= versaoPublicada && CompararVersao(versaoGravada, VersaoDoArquivo(programa)) != 1)
        Travar();
      Retorno.Situacao = saAtualizando;
      Retorno.Mensagem = QStringLiteral("Fazendo download.");
      IniciarAtualizador();
    }
    // Reached when there was no update or the updater has started. Refused packages and an
    // unanswered service return earlier, so an automatic check later the same day asks again.
    config->SetUltChecAtualizacao(QDate::currentDate());
  } catch (const std::exception& e) {
    // The folder and the lock are undone before the error is passed on. An error while releasing
    // the lock is swallowed, so that the caller sees the first one.
    DescartarPasta();
    try {
      LiberaConexoes();
    } catch (const std::exception&) {
    }
    throw Exception(Exception::Rethrown(QStringLiteral("TAtualizador.Execute: "), e));
  }
}

// Once the updater has started, auto-remove is off and the folder is left alone, even if a later
// step of Execute fails.
void TAtualizador::DescartarPasta() {
  if (fPasta && fPasta->autoRemove()) fPasta.reset();
}
