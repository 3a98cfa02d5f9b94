#include "documents/forms/UfrmDownloadXML.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "dfe/pcnAuxiliar.h"
#include "documents/uEmissorNFe.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaHTTP.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kTituloDownload = QStringLiteral("Download XML");
const QString kDigiteChave = QStringLiteral("Digite a Chave de acesso");
const QString kBaixando = QStringLiteral("Baixando XML. Por favor aguarde.");
const QString kConcluido = QStringLiteral("Download concluído!");

bool Seguro(const QString& url) { return QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

}  // namespace

TfrmDownloadXML::TfrmDownloadXML(QSqlDatabase conexao, QWidget* parent) : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmDownloadXML"));
  setWindowTitle(kTituloDownload);
  // A folder of the user's own, readable by nobody else.
  fPasta = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("XMLBaixados"));
  QDir().mkpath(fPasta);
  QFile::setPermissions(fPasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  fPasta = QDir::toNativeSeparators(fPasta) + QDir::separator();
  Esperar = [](int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
  };
  Emissor = [this]() -> TEmissorNFe& {
    return TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::toNFe, fConexao, uEmissorNFe::toDownload);
  };

  auto* raiz = new QVBoxLayout(this);
  rgTipoDownload = new QGroupBox(QStringLiteral("Tipo Download"), this);
  auto* tipos = new QHBoxLayout(rgTipoDownload);
  rbComCertificado = new QRadioButton(QStringLiteral("Com Certificado"), rgTipoDownload);
  rbSemCertificado = new QRadioButton(QStringLiteral("Sem Certificado"), rgTipoDownload);
  rbComCertificado->setChecked(true);
  tipos->addWidget(rbComCertificado);
  tipos->addWidget(rbSemCertificado);
  raiz->addWidget(rgTipoDownload);

  raiz->addWidget(new QLabel(QStringLiteral("Chave de Acesso"), this));
  meChaveAcesso = new QLineEdit(this);
  meChaveAcesso->setInputMask(QStringLiteral("0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000;_"));
  meChaveAcesso->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 60);
  meChaveAcesso->installEventFilter(this);
  raiz->addWidget(meChaveAcesso);

  panelCaptcha = new QWidget(this);
  auto* captcha = new QVBoxLayout(panelCaptcha);
  Image1 = new QLabel(panelCaptcha);
  Image1->setAlignment(Qt::AlignCenter);
  captcha->addWidget(Image1);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Código da imagem"), panelCaptcha));
  edtCaptcha = new QLineEdit(panelCaptcha);
  edtCaptcha->setMaxLength(6);
  edtCaptcha->installEventFilter(this);
  connect(edtCaptcha, &QLineEdit::textEdited, edtCaptcha, [this](const QString& t) {
    if (t != t.toUpper()) edtCaptcha->setText(t.toUpper());
  });
  linha->addWidget(edtCaptcha);
  btnBaixar = new QPushButton(QStringLiteral("Baixar"), panelCaptcha);
  linha->addWidget(btnBaixar);
  captcha->addLayout(linha);
  panelCaptcha->setVisible(false);
  raiz->addWidget(panelCaptcha);

  mmMsg = new QPlainTextEdit(this);
  mmMsg->setReadOnly(true);
  mmMsg->setMaximumHeight(70);
  mmMsg->setPlainText(kDigiteChave);
  raiz->addWidget(mmMsg);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  BtnCancel = new QPushButton(QStringLiteral("Sair"), this);
  BtnCancel->setAutoDefault(false);
  btnBaixar->setAutoDefault(false);
  rodape->addWidget(BtnCancel);
  raiz->addLayout(rodape);

  TimerLimite = new QTimer(this);
  TimerLimite->setInterval(110000);
  TimerLimite->setSingleShot(true);
  connect(TimerLimite, &QTimer::timeout, this, [this] {
    TimerLimite->stop();
    Reiniciar();
  });
  connect(btnBaixar, &QPushButton::clicked, this, [this] { BaixarSemCertificado(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

TfrmDownloadXML::~TfrmDownloadXML() = default;

bool TfrmDownloadXML::ChaveValida(const QString& chave) {
  if (chave.size() != 44) return false;
  int digito = 0;
  return CalcularDigitoChave(digito, chave.left(43)) && QString::number(digito) == chave.right(1);
}

bool TfrmDownloadXML::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(ev)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (obj == meChaveAcesso) {
      if (!bCapturarTeclas) return true;
      if (enter) {
        ChaveDigitada();
        return true;
      }
    } else if (obj == edtCaptcha && enter) {
      BaixarSemCertificado();
      return true;
    }
  }
  return QDialog::eventFilter(obj, ev);
}

void TfrmDownloadXML::ChaveDigitada() {
  fChaveNFe = meChaveAcesso->text().remove(QLatin1Char(' '));
  if (fChaveNFe.size() == 44) {
    if (!ChaveValida(fChaveNFe)) {
      bCapturarTeclas = false;
      Mensagem(QStringLiteral("Chave invalida."), kTituloDownload, MB::OK | MB::ICONINFORMATION);
    } else if (rbSemCertificado->isChecked()) {
      TimerLimite->start();
      ObterCaptcha();
    } else {
      BaixarComCertificado();
    }
  }
  bCapturarTeclas = true;
}

QString TfrmDownloadXML::IdInstalacao() {
  QString id = GetConfig(QStringLiteral("importacaoNFe"), QStringLiteral("IdDownloadXML"), QString(), fConexao).toString();
  if (id.isEmpty()) {
    const quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
    id = QStringLiteral("%1%2").arg(a, 16, 16, QLatin1Char('0')).arg(b, 16, 16, QLatin1Char('0')).toUpper();
    SetConfig(QStringLiteral("importacaoNFe"), QStringLiteral("IdDownloadXML"), id, false, fConexao);
  }
  return id;
}

QString TfrmDownloadXML::Postar(const QString& url, const TCampos& campos, bool multipart) {
  if (!Seguro(url))
    throw Exception(QStringLiteral("O endereço do serviço de download deve ser seguro (https): ") + QUrl(url).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
  TVOZaHTTP http;
  http.SetArquivoCA(GetConfig(QStringLiteral("importacaoNFe"), QStringLiteral("ArquivoCA"), QString(), fConexao).toString());
  http.SetTimeOut(30000);
  http.Headers() << QStringLiteral("Accept: text/html, */*")
                 << QStringLiteral("User-Agent: Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0");
  QByteArray corpo;
  if (multipart) {
    const QByteArray fronteira = "----TarvFormulario" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    for (const auto& [nome, valor] : campos)
      corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + nome.toUtf8() + "\"\r\n\r\n" +
               valor.toUtf8() + "\r\n";
    corpo += "--" + fronteira + "--\r\n";
    http.SetMimeType(QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(fronteira));
  } else {
    QStringList pares;
    for (const auto& [nome, valor] : campos) pares << TVOZaHTTP::CodificarURL(nome) + QLatin1Char('=') + TVOZaHTTP::CodificarURL(valor);
    corpo = pares.join(QLatin1Char('&')).toUtf8();
    http.SetMimeType(QStringLiteral("application/x-www-form-urlencoded"));
  }
  http.Document() = corpo;
  http.HTTPPost(url);
  return QString::fromUtf8(http.RespBytes());
}

QString TfrmDownloadXML::EnviarFormulario(const TCampos& campos) {
  const QString servico = GetConfig(QStringLiteral("importacaoNFe"), QStringLiteral("URLDownloadXML"), QString(), fConexao).toString().trimmed();
  if (servico.isEmpty()) {
    Mensagem(QStringLiteral("O endereço do serviço de download de XML não está configurado."), kTituloDownload,
             MB::OK | MB::ICONINFORMATION);
    Reiniciar();
    return QString();
  }
  auto tentar = [this](const std::function<QString()>& f) {
    QString r;
    for (int i = 0; i < 3 && r.isEmpty(); ++i) {
      try {
        r = f();
      } catch (const std::exception& e) {
        Mensagem(MensagemDe(e), QString(), MB::OK | MB::ICONINFORMATION);
      }
    }
    return r;
  };
  const QString endereco =
      tentar([&] { return Postar(servico, {{QStringLiteral("serv"), QStringLiteral("nfe")}}, true); }).trimmed();
  if (endereco.isEmpty()) return QString();
  QString resposta = tentar([&] { return Postar(endereco, campos, false); });
  if (resposta.contains(QLatin1String("[ERRO_"))) {
    Mensagem(resposta, kTituloDownload, MB::OK | MB::ICONERROR);
    Reiniciar();
    resposta.clear();
  }
  return resposta;
}

void TfrmDownloadXML::ObterCaptcha() {
  mmMsg->setPlainText(QStringLiteral("Obtendo imagem de código..."));
  QCoreApplication::processEvents();
  try {
    const QString resposta = EnviarFormulario({{QStringLiteral("id"), IdInstalacao()}});
    if (resposta.isEmpty()) return;
    QPixmap figura;
    if (!figura.loadFromData(QByteArray::fromBase64(resposta.trimmed().toLatin1()), "PNG"))
      throw Exception(QStringLiteral("A imagem de código recebida não é válida."));
    Image1->setPixmap(figura);
    edtCaptcha->clear();
    panelCaptcha->setVisible(true);
    edtCaptcha->setFocus();
    mmMsg->setPlainText(QStringLiteral("Digite o código da imagem e clique em baixar"));
  } catch (const std::exception& e) {
    Mensagem(QStringLiteral("Erro ao obter imagem de código\n") + MensagemDe(e), kTituloDownload, MB::OK | MB::ICONERROR);
    Reiniciar();
  }
}

void TfrmDownloadXML::Salvar(const QString& chave, const QByteArray& xml) {
  if (!xml.contains("<NFe")) throw Exception(QStringLiteral("Arquivo inválido"));
  fArquivo = chave + QStringLiteral(".xml");
  GravarArquivoInteiro(fPasta + fArquivo, xml, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  mmMsg->setPlainText(kConcluido);
  Mensagem(kConcluido, kTituloDownload, MB::OK | MB::ICONINFORMATION);
}

void TfrmDownloadXML::BaixarSemCertificado() {
  mmMsg->setPlainText(kBaixando);
  try {
    const QString chave = fChaveNFe;
    const QString resposta = EnviarFormulario({{QStringLiteral("id"), IdInstalacao()},
                                               {QStringLiteral("captcha"), edtCaptcha->text().remove(QLatin1Char(' '))},
                                               {QStringLiteral("chave"), chave}});
    if (!resposta.isEmpty()) {
      Salvar(chave, resposta.toUtf8());
      fSemCertificado = true;
      BtnCancelClick();
    }
  } catch (const std::exception& e) {
    Mensagem(QStringLiteral("Erro ao baixar XML\n") + MensagemDe(e), kTituloDownload, MB::OK | MB::ICONERROR);
    Reiniciar();
  }
  TimerLimite->stop();
}

void TfrmDownloadXML::BaixarComCertificado() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  mmMsg->setPlainText(kBaixando);
  try {
    const QString chave = fChaveNFe;
    TEmissorNFe& emissor = Emissor();
    emissor.ConfirmaDestNFe(chave);
    if (Esperar) Esperar(7500);
    const TReturnString r = emissor.DownloadNFe(chave);
    if (r.HasError) {
      mmMsg->setPlainText(r.Mensage);
    } else if (!r.Value.isEmpty()) {
      Salvar(chave, r.Value.toUtf8());
      fSemCertificado = false;
      BtnCancelClick();
    }
  } catch (const std::exception& e) {
    Mensagem(QStringLiteral("Erro ao baixar XML\n") + MensagemDe(e), kTituloDownload, MB::OK | MB::ICONERROR);
    Reiniciar();
  }
  QGuiApplication::restoreOverrideCursor();
  TimerLimite->stop();
}

void TfrmDownloadXML::Reiniciar() {
  fChaveNFe.clear();
  fArquivo.clear();
  edtCaptcha->clear();
  panelCaptcha->setVisible(false);
  mmMsg->setPlainText(kDigiteChave);
  meChaveAcesso->setFocus();
}

void TfrmDownloadXML::BtnCancelClick() { done(fArquivo.isEmpty() ? 2 : 1); }
