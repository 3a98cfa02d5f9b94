#include "shell/UEmail.h"

#include "core/UGetSerial.h"
#include "voza/base/VOZaHTTP.h"

#include "core/Dialogos.h"
#include "core/UEsperaJanela.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

#include <curl/curl.h>
#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Latin-1 bytes of a text; what Latin-1 cannot hold becomes "?".
QByteArray ParaLatin1(const QString& texto) {
  QByteArray r;
  r.reserve(texto.size());
  for (const QChar c : texto) r.append(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
  return r;
}

bool AsciiImprimivelEmail(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() >= 127 || c.unicode() < 32) return false;
  return true;
}

// A text outside ASCII as RFC 2047 encoded words (UTF-8, base64), each of
// at most 75 characters and never splitting a character, folded one a line.
QByteArray PalavrasCodificadasEmail(const QString& texto) {
  constexpr qsizetype kBytesPorPalavra = 45;  // 60 base64 characters: 75 with "=?UTF-8?B?" and "?="
  QList<QByteArray> palavras;
  QByteArray atual;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    qsizetype n = 1;
    if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) n = 2;
    const QByteArray caractere = texto.mid(i, n).toUtf8();
    i += n - 1;
    if (!atual.isEmpty() && atual.size() + caractere.size() > kBytesPorPalavra) palavras << std::exchange(atual, {});
    atual += caractere;
  }
  if (!atual.isEmpty()) palavras << atual;
  QByteArray r;
  for (const QByteArray& p : palavras) {
    if (!r.isEmpty()) r += "\r\n ";
    r += "=?UTF-8?B?" + p.toBase64() + "?=";
  }
  return r;
}

// An unstructured header text (the subject): as it is when plain ASCII, else encoded words.
QByteArray TextoCabecalhoEmail(const QString& texto) {
  return AsciiImprimivelEmail(texto) ? texto.toLatin1() : PalavrasCodificadasEmail(texto);
}

// A display name: encoded words outside ASCII, quoted when it holds specials.
QByteArray NomeExibicaoEmail(QString nome) {
  if (nome.size() >= 2 && nome.startsWith(QLatin1Char('"')) && nome.endsWith(QLatin1Char('"')))
    nome = nome.mid(1, nome.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\"")).trimmed();
  if (!AsciiImprimivelEmail(nome)) return PalavrasCodificadasEmail(nome);
  static const QString especiais = QStringLiteral("()<>[]:;@\\,.\"");
  bool comEspecial = false;
  for (const QChar c : nome)
    if (especiais.contains(c)) comEspecial = true;
  if (!comEspecial) return nome.toLatin1();
  nome.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return "\"" + nome.toLatin1() + "\"";
}

// No line break ever reaches a header from a value.
QString UmaLinha(QString v) {
  v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v.trimmed();
}

QByteArray Endereco(const QString& linha) {
  const qsizetype a = linha.indexOf(QLatin1Char('<'));
  const qsizetype b = linha.lastIndexOf(QLatin1Char('>'));
  QString e = (a >= 0 && b > a) ? linha.mid(a + 1, b - a - 1) : linha;
  return UmaLinha(e).toUtf8();
}

// A mailbox of the header: the address alone, or the display name and the address in <>.
QByteArray CaixaEmail(const QString& nome, const QByteArray& endereco) {
  const QString n = UmaLinha(nome);
  if (n.isEmpty()) return endereco;
  return NomeExibicaoEmail(n) + " <" + endereco + ">";
}

// A recipient line ("address" or "Name <address>") as a header mailbox.
QByteArray CaixaDaLinhaEmail(const QString& linha) {
  const qsizetype a = linha.indexOf(QLatin1Char('<'));
  return CaixaEmail(a > 0 ? linha.left(a) : QString(), Endereco(linha));
}

// The file name of an attachment: filename="..." when plain ASCII, else
// the RFC 2231 form filename*=UTF-8''... with the bytes outside its
// attribute characters percent-encoded.
QByteArray ParametroArquivoEmail(const QString& nome) {
  bool simples = AsciiImprimivelEmail(nome);
  for (const QChar c : nome)
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) simples = false;
  if (simples) return "filename=\"" + nome.toLatin1() + "\"";
  static const QByteArray permitidos = "!#$&+-.^_`|~";
  QByteArray r = "filename*=UTF-8''";
  for (const char b : nome.toUtf8()) {
    const auto u = static_cast<unsigned char>(b);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || permitidos.contains(b))
      r += b;
    else
      r += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
  }
  return r;
}

// "<unique@domain of the sender>"; a sender without a usable domain gets the program's.
QByteArray MessageIdEmail(const QByteArray& remetente) {
  QByteArray dominio = remetente.mid(remetente.lastIndexOf('@') + 1);
  for (const char c : dominio)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      dominio.clear();
  if (!remetente.contains('@') || dominio.isEmpty() || dominio.startsWith('.')) dominio = "tarvpdv.local";
  return "<" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "." +
         QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "@" + dominio + ">";
}

QByteArray DataRFC2822() {
  static const char* dias[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDateTime agora = QDateTime::currentDateTime();
  const int off = agora.offsetFromUtc() / 60;
  const QDate d = agora.date();
  const QTime t = agora.time();
  return QString::asprintf("%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", dias[d.dayOfWeek() - 1], d.day(),
                           meses[d.month() - 1], d.year(), t.hour(), t.minute(), t.second(), off < 0 ? '-' : '+',
                           std::abs(off) / 60, std::abs(off) % 60)
      .toLatin1();
}

struct Curl {
  CURL* h = curl_easy_init();
  curl_slist* rcpt = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::vector<curl_slist*> cabecalhosPartes;
  ~Curl() {
    if (mime) curl_mime_free(mime);
    for (curl_slist* l : cabecalhosPartes) curl_slist_free_all(l);
    if (rcpt) curl_slist_free_all(rcpt);
    if (headers) curl_slist_free_all(headers);
    if (h) curl_easy_cleanup(h);
  }
};

// What the session went through, seen from the commands sent and the
// answers read (written by the transfer's thread, read after it ended).
struct TSessaoSmtp {
  bool mailFrom = false;        // past connection and login
  bool dados = false;           // the server took DATA (354): the message went to it
  QByteArray ultimoComando;     // the verb and argument (never the login's data)
  QByteArray ultimaResposta;    // the server's last answer line
  QByteArray respostaAosDados;  // a refusal after the message (4xx, 5xx)
  bool saindo = false;          // QUIT went out
  curl_socket_t soquete = CURL_SOCKET_BAD;
  std::atomic<curl_off_t> enviado{0};
  std::atomic<curl_off_t> total{0};
  // The connection itself (before the server's first line) has the one
  // bound of every answer; the opening's answers each have theirs.
  CURL* handle = nullptr;
  long espera = 30;
  QElapsedTimer inicio;
  bool semConexao = false;  // the bound passed before the connection was made
};

int ObservarSessao(CURL*, curl_infotype tipo, char* dados, size_t n, void* estado) {
  TSessaoSmtp& s = *static_cast<TSessaoSmtp*>(estado);
  const QByteArray linha = QByteArray(dados, static_cast<qsizetype>(n)).trimmed();
  // What comes after the farewell tells nothing of the message.
  if (s.saindo) return 0;
  if (tipo == CURLINFO_HEADER_OUT) {
    const QByteArray verbo = linha.left(linha.indexOf(' ') < 0 ? linha.size() : linha.indexOf(' ')).toUpper();
    if (verbo == "MAIL") s.mailFrom = true;
    if (verbo == "QUIT") {
      // Whatever happened is settled by now: the answer to the farewell is
      // not awaited, so a server gone silent costs one wait, not two.
      s.saindo = true;
      if (s.soquete != CURL_SOCKET_BAD) ::shutdown(s.soquete, SHUT_RDWR);
      return 0;
    }
    // The login's lines carry the password: only their verb is kept, and nothing of what follows it.
    if (verbo == "MAIL" || verbo == "RCPT" || verbo == "DATA" || verbo == "EHLO" || verbo == "HELO" ||
        verbo == "STARTTLS")
      s.ultimoComando = linha;
    else
      s.ultimoComando = "AUTH";
  } else if (tipo == CURLINFO_HEADER_IN) {
    s.ultimaResposta = linha;
    if (linha.startsWith("354")) s.dados = true;
    else if (s.dados && (linha.startsWith('4') || linha.startsWith('5'))) s.respostaAosDados = linha;
  }
  return 0;
}

int GuardarSoquete(void* estado, curl_socket_t soquete, curlsocktype) {
  static_cast<TSessaoSmtp*>(estado)->soquete = soquete;
  return CURL_SOCKOPT_OK;
}

int ProgressoEmail(void* estado, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
  TSessaoSmtp& s = *static_cast<TSessaoSmtp*>(estado);
  s.total = ultotal;
  s.enviado = ulnow;
  curl_off_t conectou = 0;
  if (s.handle && s.inicio.isValid() && curl_easy_getinfo(s.handle, CURLINFO_CONNECT_TIME_T, &conectou) == CURLE_OK &&
      conectou == 0 && s.inicio.elapsed() > s.espera * 1000) {
    s.semConexao = true;
    return 1;
  }
  return 0;
}

// The server's code of an answer line (550 of "550 5.1.1 ..."), 0 when none.
int CodigoRespostaSmtp(const QByteArray& linha) {
  bool ok = false;
  const int c = linha.left(3).toInt(&ok);
  return ok ? c : 0;
}

bool RecusaSmtp(const QByteArray& linha) { return CodigoRespostaSmtp(linha) >= 400 && CodigoRespostaSmtp(linha) < 600; }

// The address of "RCPT TO:<a@b>" or "MAIL FROM:<a@b>".
QString EnderecoDoComandoSmtp(const QByteArray& comando) {
  const qsizetype a = comando.indexOf('<');
  const qsizetype b = comando.indexOf('>', a);
  return a >= 0 && b > a ? QString::fromUtf8(comando.mid(a + 1, b - a - 1)) : QString();
}

// Runs the transfer on a thread of its own.  On the windows' thread the
// windows repaint and the status shows the seconds while it waits, the
// user's input dropped (no window acts under a running handler).
CURLcode TransferirEmail(CURL* h) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return curl_easy_perform(h);
  std::atomic<bool> pronto{false};
  CURLcode r = CURLE_OK;
  std::thread transferencia([&] {
    r = curl_easy_perform(h);
    pronto = true;
  });
  struct Juntar {
    std::thread& t;
    ~Juntar() {
      if (t.joinable()) t.join();
      FecharStatus();
    }
  } juntar{transferencia};
  QElapsedTimer relogio;
  relogio.start();
  int mostrado = -1;
  while (!pronto) {
    const int segundos = static_cast<int>(relogio.elapsed() / 1000);
    if (segundos != mostrado) {
      mostrado = segundos;
      MostrarStatus(QStringLiteral("E-mail"), LinhaEspera(QStringLiteral("servidor de e-mail"), segundos));
    }
    EsperarSemEntrada(100);
  }
  return r;
}

}  // namespace

TEmail::TEmail() = default;

int TEmail::Provedor(const QString& hostName) {
  const QString h = hostName.toUpper();
  if (h.contains(QLatin1String("GMAIL.COM"))) return 2;
  if (h.contains(QLatin1String("YAHOO.COM"))) return 3;
  if (h.contains(QLatin1String("HOTMAIL.COM")) || h.contains(QLatin1String("LIVE.COM"))) return 1;
  return 0;
}

void TEmail::Enviar() {
  PodeTerSidoEntregue = false;
  // The archive first: a file that cannot be read stops before any connection.
  QStringList arquivos;
  if (!Anexos.isEmpty()) {
    const QString arquivoZip = QFileInfo(Anexos.first()).absolutePath() + QStringLiteral("/Anexos.rar");
    bool compactado = false;
    if (Compactar) compactado = CompactarArquivos(Anexos, arquivoZip, 0);
    if (compactado)
      arquivos.append(arquivoZip);
    else
      arquivos = Anexos;
  }

  // The session outlives the handle: its farewell (QUIT, sent when the
  // handle is freed) still reports to it.
  TSessaoSmtp sessao;
  Curl c;
  if (!c.h) throw Exception(QStringLiteral("Erro na conexão ou autenticação.\nlibcurl não iniciou."));

  const int provedor = Provedor(HostName);
  const bool implicito = provedor == 1 || provedor == 2;
  const unsigned porta = static_cast<unsigned>(Porta) & 0xFFFFu;
  const QByteArray url = QStringLiteral("%1://%2:%3")
                             .arg(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                  UmaLinha(HostName), QString::number(porta))
                             .toUtf8();
  curl_easy_setopt(c.h, CURLOPT_URL, url.constData());
  curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);
  if (!implicito) curl_easy_setopt(c.h, CURLOPT_USE_SSL, static_cast<long>(SMTPSemTLS ? CURLUSESSL_NONE : CURLUSESSL_ALL));
  curl_easy_setopt(c.h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYHOST, 2L);
  const QByteArray ca = ArquivoCA.toUtf8();
  if (!ca.isEmpty()) curl_easy_setopt(c.h, CURLOPT_CAINFO, ca.constData());
  // Every wait has the same bound: the connection, each answer of the
  // server (the opening's greeting, EHLO, STARTTLS and login each), the TLS
  // handshake, an upload that stops moving.  libcurl counts the opening as
  // part of the connection: its bound covers the opening's steps one after
  // the other, and the connection itself is bounded by the progress call.
  const long espera = Espera > 0 ? Espera : 30;
  sessao.handle = c.h;
  sessao.espera = espera;
  sessao.inicio.start();
  curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT, espera * 8);
  curl_easy_setopt(c.h, CURLOPT_SERVER_RESPONSE_TIMEOUT, espera);
  curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_TIME, espera);

  const QByteArray usuario = Usuario.toUtf8();
  const QByteArray senha = Senha.toUtf8();
  if (!usuario.isEmpty()) {
    curl_easy_setopt(c.h, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c.h, CURLOPT_PASSWORD, senha.constData());
  }

  const QByteArray de = Endereco(EmailRemetente);
  const QByteArray mailFrom = "<" + de + ">";
  curl_easy_setopt(c.h, CURLOPT_MAIL_FROM, mailFrom.constData());
  QList<QByteArray> para;
  for (const QString& linha : EmailDestinataio) {
    const QString d = UmaLinha(linha);
    if (d.isEmpty()) continue;
    para.append(CaixaDaLinhaEmail(d));
    c.rcpt = curl_slist_append(c.rcpt, ("<" + Endereco(d) + ">").constData());
  }
  curl_easy_setopt(c.h, CURLOPT_MAIL_RCPT, c.rcpt);

  // libcurl writes the MIME structure but takes header values as given: the
  // words outside ASCII are encoded here (RFC 2047, file names RFC 2231).
  QList<QByteArray> cab;
  cab << "Date: " + DataRFC2822();
  cab << "Message-ID: " + MessageIdEmail(de);
  cab << "From: " + CaixaEmail(NomeRemetente, de);
  cab << "Reply-To: " + de;
  cab << "To: " + para.join(",\r\n ");
  cab << "Subject: " + TextoCabecalhoEmail(UmaLinha(Titulo));
  for (const QByteArray& l : cab) c.headers = curl_slist_append(c.headers, l.constData());
  curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.headers);

  c.mime = curl_mime_init(c.h);
  const QByteArray texto = ParaLatin1(Mensagem.join(QStringLiteral("\r\n")));
  curl_mimepart* parte = curl_mime_addpart(c.mime);
  curl_mime_data(parte, texto.constData(), static_cast<size_t>(texto.size()));
  curl_mime_type(parte, "text/plain; charset=iso-8859-1");
  curl_mime_encoder(parte, "quoted-printable");
  std::vector<QByteArray> caminhos;
  caminhos.reserve(static_cast<size_t>(arquivos.size()));
  for (const QString& a : arquivos) {
    caminhos.push_back(a.toUtf8());
    curl_mimepart* p = curl_mime_addpart(c.mime);
    if (curl_mime_filedata(p, caminhos.back().constData()) != CURLE_OK)
      throw Exception(QStringLiteral("O Email não pode ser enviado.\nAnexo não encontrado: ") + a);
    // The disposition is written here, with the name encoded as mail requires.
    curl_mime_filename(p, nullptr);
    const QByteArray disposicao = "Content-Disposition: attachment; " + ParametroArquivoEmail(QFileInfo(a).fileName());
    c.cabecalhosPartes.push_back(curl_slist_append(nullptr, disposicao.constData()));
    curl_mime_headers(p, c.cabecalhosPartes.back(), 0);
    curl_mime_type(p, "application/octet-stream");
    curl_mime_encoder(p, "base64");
  }
  curl_easy_setopt(c.h, CURLOPT_MIMEPOST, c.mime);

  curl_easy_setopt(c.h, CURLOPT_DEBUGFUNCTION, ObservarSessao);
  curl_easy_setopt(c.h, CURLOPT_DEBUGDATA, &sessao);
  curl_easy_setopt(c.h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(c.h, CURLOPT_XFERINFOFUNCTION, ProgressoEmail);
  curl_easy_setopt(c.h, CURLOPT_XFERINFODATA, &sessao);
  curl_easy_setopt(c.h, CURLOPT_NOPROGRESS, 0L);
  // One message a connection: it closes at the transfer's end, on the
  // transfer's thread and under the session's eyes.
  curl_easy_setopt(c.h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c.h, CURLOPT_SOCKOPTFUNCTION, GuardarSoquete);
  curl_easy_setopt(c.h, CURLOPT_SOCKOPTDATA, &sessao);
  char erro[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, erro);

  const CURLcode r = TransferirEmail(c.h);
  if (r == CURLE_OK) {
    EnvioConcluido = true;
    return;
  }

  QString detalhe = QString::fromUtf8(erro).trimmed();
  if (detalhe.isEmpty()) detalhe = QString::fromUtf8(curl_easy_strerror(r));
  if (!sessao.ultimaResposta.isEmpty())
    detalhe += QStringLiteral("; última resposta do servidor: ") + QString::fromUtf8(sessao.ultimaResposta);
  // The password never appears in a message.
  if (!Senha.isEmpty()) detalhe.replace(Senha, QStringLiteral("****"));
  // The user reads what failed in Portuguese; the library's text goes to the error log.
  try {
    GravarLogErro(QStringLiteral("E-mail para %1:%2: %3").arg(HostName).arg(Porta).arg(detalhe));
  } catch (...) {
  }
  const QString naoEnviado = QStringLiteral("O Email não pode ser enviado.\n");
  const QByteArray& comando = sessao.ultimoComando;
  const QString resposta = QString::number(CodigoRespostaSmtp(sessao.ultimaResposta));
  if (!sessao.mailFrom) {
    if (sessao.semConexao)
      throw Exception(QStringLiteral("Erro na conexão ou autenticação.\nO servidor não respondeu em %1 segundos.")
                          .arg(espera));
    // A refusal at the greeting, by its code, as the later ones are.
    if (comando.isEmpty() && RecusaSmtp(sessao.ultimaResposta))
      throw Exception(QStringLiteral("Erro na conexão ou autenticação.\nO servidor recusou a conexão (resposta %1): "
                                     "confira o servidor de e-mail e a porta.")
                          .arg(resposta));
    throw Exception(QStringLiteral("Erro na conexão ou autenticação.\n") + DescricaoErroCurl(r) + QLatin1Char('.'));
  }
  if (!sessao.dados) {
    if (RecusaSmtp(sessao.ultimaResposta) && comando.toUpper().startsWith("RCPT"))
      throw Exception(naoEnviado + QStringLiteral("O servidor recusou o destinatário %1 (resposta %2): confira o "
                                                  "endereço do destinatário.")
                                       .arg(EnderecoDoComandoSmtp(comando), resposta));
    if (RecusaSmtp(sessao.ultimaResposta) && comando.toUpper().startsWith("MAIL"))
      throw Exception(naoEnviado + QStringLiteral("O servidor recusou o remetente %1 (resposta %2): confira o "
                                                  "e-mail da empresa.")
                                       .arg(EnderecoDoComandoSmtp(comando), resposta));
    if (RecusaSmtp(sessao.ultimaResposta) && comando.toUpper().startsWith("DATA"))
      throw Exception(naoEnviado + QStringLiteral("O servidor recusou receber a mensagem (resposta %1).").arg(resposta));
    throw Exception(naoEnviado + DescricaoErroCurl(r) + QLatin1Char('.'));
  }
  if (!sessao.respostaAosDados.isEmpty())
    throw Exception(naoEnviado + QStringLiteral("O servidor recusou a mensagem (resposta %1).")
                                     .arg(CodigoRespostaSmtp(sessao.respostaAosDados)));
  // The message went to the server and it gave no answer: it may hold it.
  // Only an upload that could not be written whole (the end-of-message mark
  // goes after it) says it does not.
  const curl_off_t total = sessao.total, enviado = sessao.enviado;
  const bool cortado = r == CURLE_SEND_ERROR || r == CURLE_READ_ERROR || (total > 0 && enviado < total);
  if (cortado) throw Exception(naoEnviado + QStringLiteral("A conexão caiu antes do fim da mensagem."));
  PodeTerSidoEntregue = true;
  throw Exception(QStringLiteral("O Email pode ter sido entregue: o servidor recebeu a mensagem, mas não confirmou o "
                                 "recebimento.\nConfira com o destinatário antes de enviar de novo, para que ele não "
                                 "a receba duas vezes."));
}
