// TDaruma: construction, connection, the return-code check, the
// information reader and the guard of every operation.
#include "ecf/UDarumaFrameWorkFuncoes.h"

#include "core/Dialogos.h"
#include "devices/uDarumaFrameWork.h"
#include "ecf/UECFTexto.h"
#include "voza/base/VOZaUtil.h"

using ECFTexto::A;

TDaruma::TDaruma() {
  Conecta();
  try {
    if (!Conectada()) {
      VerificarRetorno(ChamarDaruma("eDefinirProduto_Daruma", A(QStringLiteral("ECF")).constData()));
      VerificarRetorno(ChamarDaruma("eBuscarPortaVelocidade_ECF_Daruma"));
    }
  } catch (...) {
    Desconecta();
    throw;
  }
  if (!Conectada()) return;
  try {
    const QString modelo = GetModeloECF();
    const QString bitmap =
        modelo == QLatin1String("MACH 1") || modelo == QLatin1String("MACH 2") ? QStringLiteral("1") : QStringLiteral("0");
    const std::pair<const char*, QString> valores[] = {
        {"START\\LocalArquivos", CaminhoRelatorios},
        {"START\\LocalArquivosRelatorios", CaminhoRelatorios},
        {"ECF\\AguardarBitmapRZ", bitmap},
        {"ECF\\MensagemApl1", QStringLiteral("Tarv PDV")},
        {"ECF\\MensagemApl2", QStringLiteral(" ")},
        {"ECF\\CF\\TamanhoMinimoDescricao", QStringLiteral("00")},
    };
    for (const auto& [chave, valor] : valores)
      VerificarRetorno(ChamarDaruma("regAlterarValor_Daruma", chave, A(valor).constData()));
  } catch (const std::exception&) {
    // The framework keeps its earlier values; the operations fail one by one.
  }
}

TDaruma::~TDaruma() {
  while (fCargas > 0) Desconecta();
}

void TDaruma::Conecta() {
  CarregarDarumaFrameWork();
  ++fCargas;
}

void TDaruma::Desconecta() {
  if (fCargas <= 0) return;
  --fCargas;
  DescarregarDarumaFrameWork();
}

bool TDaruma::Conectada() { return ChamarDaruma("rVerificarImpressoraLigada_ECF_Daruma") == 1; }

QString TDaruma::GetNome() { return QStringLiteral("DARUMA"); }

void TDaruma::VerificarRetorno(std::int32_t codigo) {
  const int c = std::int16_t(std::uint32_t(codigo) & 0xFFFFu);
  if (c == 1) return;
  if (c == -12) {
    int erro = 0;
    int aviso = 0;
    ChamarDaruma("rStatusUltimoCmdInt_ECF_Daruma", &erro, &aviso);
    static const std::pair<int, const char*> kAvisos[] = {{2, "Tampa aberta."}, {4, "Bateria fraca."}, {40, "Compactando."}};
    for (const auto& [n, texto] : kAvisos)
      if (aviso == n) Mensagem(QString::fromUtf8(texto), QStringLiteral("Daruma"), MB::OK | MB::ICONINFORMATION);
    const QString texto = TextoErroStatus(erro);
    if (!texto.isEmpty()) throw Exception(texto);
    return;
  }
  const QString texto = TextoRetorno(c);
  if (!texto.isEmpty()) throw Exception(texto);
}

QString TDaruma::ObtemRetorno(int indice, int tamanho) {
  return Guarda("ObtemRetorno", [&] {
    QByteArray buffer(std::max(tamanho, 0) + 1, ' ');
    VerificarRetorno(
        ChamarDaruma("rRetornarInformacao_ECF_Daruma", A(QString::number(indice)).constData(), buffer.data()));
    return AnsiParaTexto(QByteArray(buffer.constData(), std::max(tamanho, 0)));
  });
}
