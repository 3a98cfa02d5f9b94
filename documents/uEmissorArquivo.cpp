#include "documents/uEmissorArquivo.h"

#include "core/UString.h"
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

namespace EmissorArquivo {

namespace {

TEspera& EsperaAtual() {
  static TEspera e;
  return e;
}
TRelogio& RelogioAtual() {
  static TRelogio r;
  return r;
}
QString ComZeros(qint64 valor, int largura) { return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')); }

}  // namespace

TEspera TrocarEspera(TEspera espera) { return std::exchange(EsperaAtual(), std::move(espera)); }
TRelogio TrocarRelogio(TRelogio relogio) { return std::exchange(RelogioAtual(), std::move(relogio)); }

QDateTime Agora() { return RelogioAtual() ? RelogioAtual()() : QDateTime::currentDateTime(); }

bool Sondar(int vezes, int intervaloMs, const std::function<bool()>& olhar) {
  for (int contador = 1;; ++contador) {
    if (olhar()) return true;
    if (contador >= vezes) return false;
    if (EsperaAtual())
      EsperaAtual()(intervaloMs);
    else
      QThread::msleep(static_cast<unsigned long>(intervaloMs));
  }
}

QString Caminho(const QString& pasta, const QString& nome) {
  QString p = QDir::fromNativeSeparators(pasta);
  if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
  return p + nome;
}

bool PastaExiste(const QString& pasta) { return !pasta.trimmed().isEmpty() && QFileInfo(pasta).isDir(); }

void Apagar(const QString& arquivo) {
  if (QFileInfo(arquivo).isFile()) QFile::remove(arquivo);
}

QString Carimbo(const QDateTime& momento) { return momento.toString(QStringLiteral("yyyyMMdd'T'HHmmss")); }

QString DataHoraEvento(const QDateTime& momento) {
  // The bias is the minutes west of UTC: positive west of Greenwich.
  const int bias = -momento.offsetFromUtc() / 60;
  const int minutos = std::abs(bias);
  return momento.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (bias >= 1 ? QLatin1Char('-') : QLatin1Char('+')) +
         ComZeros(minutos / 60, 2) + QLatin1Char(':') + ComZeros(minutos % 60, 2);
}

bool ChaveValida(const QString& chave) {
  if (chave.size() != 44) return false;
  for (QChar c : chave)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString CnpjLimpo(const QString& cnpj) { return RemoverCaracteresEspeciais(cnpj.trimmed(), true); }

QString ChecarInutilizacao(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                           int ANumeroInicial, int ANumeroFinal) {
  if (ACNPJ.isEmpty()) return QStringLiteral("Informe o CNPJ.");
  if (AJustificativa.isEmpty()) return QStringLiteral("Informe a Justificativa.");
  if (AModelo <= 54) return QStringLiteral("Informe o Modelo.");
  if (ASerie < 0) return QString::fromUtf8("Informe a Série.");
  if (ANumeroInicial <= 0) return QString::fromUtf8("Informe o número inicial.");
  if (ANumeroFinal <= 0) return QString::fromUtf8("Informe o número final.");
  return QString();
}

QString IdInutilizacao(const QString& cnpjLimpo, const QDateTime& momento, int AModelo, int ASerie,
                       int ANumeroInicial, int ANumeroFinal) {
  return QStringLiteral("ID") + Empresa.CodCidade.left(2) + ComZeros(momento.date().year() % 100, 2) + cnpjLimpo +
         QString::number(AModelo) + ComZeros(ASerie, 3) + ComZeros(ANumeroInicial, 9) + ComZeros(ANumeroFinal, 9);
}

QString ChecarCancelamento(int notas, const QString& motivo) {
  if (notas != 1) return QStringLiteral("Informe uma NFe para cancelamento");
  if (motivo.size() < 15 || motivo.size() > 1000)
    return QString::fromUtf8(
        "O motivo para cancelamento da NFe deve ter no mínimo 15 caracteres e no máximo 1000 caracteres.");
  return QString();
}

QString ChecarCartaCorrecao(int notas, int nSeqEvento, const QString& texto) {
  if (notas != 1) return QString::fromUtf8("Informe uma NFe para carta de correção");
  if (nSeqEvento <= 0) return QString::fromUtf8("O número seguencial de evento deve ser maior ou igual a um.");
  if (texto.size() < 15 || texto.size() > 1000)
    return QString::fromUtf8("O texto deve conter no mínimo 15 e no máximo 1000 caracteres.");
  return QString();
}

QString LerTextoResposta(const QString& arquivo) { return ConverterEntidadesHTML(LerArquivoExterno(arquivo), true, true); }

QString DecodificarEntidades(const QString& texto) { return ConverterEntidadesHTML(texto.toUtf8(), true, true); }

TStatusOperacao::~TStatusOperacao() { fNFe.SetStatus(stIdle); }

void TStatusOperacao::Mostrar(TStatusVOZaNFe status) { fNFe.SetStatus(status); }

}  // namespace EmissorArquivo
