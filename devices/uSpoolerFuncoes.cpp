#include "devices/uSpoolerFuncoes.h"

#include "core/UString.h"
#include "devices/UImpressoraSistema.h"
#include "shell/UConfig.h"

namespace {
const QString kFormatoPadrao = QStringLiteral("<N,N,N,N,2,E>");
const QString kTexto = QStringLiteral("<Texto>");
}  // namespace

TSpooler::TSpooler() : TSpooler(TConfigIni::GetInstance()->MiniImpressora().Impressora()) {}

TSpooler::TSpooler(const QString& AImpressora) {
  fSpooler = true;
  Printer().SelecionarImpressora(-1);
  Printer().SelecionarImpressora(IndiceImpressoraSistema(AImpressora));
}

TSpooler::~TSpooler() { lTexto.clear(); }

void TSpooler::VerificarRetorno(std::int16_t) {}
void TSpooler::AddCorte() {}
void TSpooler::AbrirGaveta() {}
void TSpooler::LimparBuf() { lTexto.clear(); }
void TSpooler::CarregarImagem(const QString& Arquivo) { sImagem = Arquivo; }
void TSpooler::AddImagem() { lTexto << QStringLiteral("<Imagem>") + sImagem; }

void TSpooler::AddCodigoBarras(const QString& CodigoBarras, TCodigoBarras Tipo) {
  lTexto << QStringLiteral("<CodigoBarras><") + NomeCodigoBarras(Tipo) + QLatin1Char('>') + CodigoBarras;
}

void TSpooler::AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte) {
  QString f = kFormatoPadrao;
  if (Fonte) {
    const QChar S = QLatin1Char('S');
    if (Fonte->Negrito) f[2 - 1] = S;
    if (Fonte->Italico) f[4 - 1] = S;
    if (Fonte->Sublinhado) f[6 - 1] = S;
    if (Fonte->FonteElite) f[8 - 1] = S;
    if (Fonte->Densidade == Condensado) f[10 - 1] = QLatin1Char('1');
    if (Fonte->Densidade == Expandido) f[10 - 1] = QLatin1Char('3');
    f[12 - 1] = Fonte->Alinhamento == Centralizado ? QLatin1Char('C')
                                                   : (Fonte->Alinhamento == ADireita ? QLatin1Char('D') : QLatin1Char('E'));
  }
  lTexto << kTexto + f + Texto;
}

void TSpooler::ImprimirTexto(const QString& ALinha) {
  Fonte.Nome = QStringLiteral("MS Gothic");
  Fonte.Estilo = 0;
  Fonte.Tamanho = 8;
  int largura = 48;
  const QString campo = ALinha.mid(7, 13);
  QString texto = ALinha.mid(20);
  auto em = [&campo](int pos) { return pos - 1 < campo.size() ? campo[pos - 1] : QChar(); };
  const QChar S = QLatin1Char('S');
  if (em(2) == S) Fonte.Estilo |= efNegrito;
  if (em(4) == S) Fonte.Estilo |= efItalico;
  if (em(6) == S) Fonte.Estilo |= efSublinhado;
  if (em(8) == S) Fonte.Estilo |= efTachado;
  if (em(10) == QLatin1Char('1')) {
    Fonte.Tamanho = 7;
    largura = 57;
  } else if (em(10) == QLatin1Char('3')) {
    Fonte.Tamanho = 16;
    largura = 24;
  }
  if (em(12) == QLatin1Char('C'))
    texto = Centralizar(texto, QStringLiteral(" "), largura, false);
  else if (em(12) == QLatin1Char('D'))
    texto = PreencherEsquerda(texto, QStringLiteral(" "), largura);
  Printer().DefinirFonte(Fonte.Nome, Fonte.Tamanho, Fonte.Estilo);
  Printer().DesenharTexto(0, Y, texto);
}

bool TSpooler::Imprimir(bool LimparBuffer) {
  try {
    TImpressoraSistema& p = Printer();
    p.IniciarDocumento();
    Y = 0;
    for (const QString& linha : std::as_const(lTexto)) {
      if (linha.contains(kTexto)) ImprimirTexto(linha);
      Y += 5 - p.AlturaFonte();
      if (p.AlturaPagina() < Y) {
        p.NovaPagina();
        Y = 0;
      }
    }
    p.FinalizarDocumento();
  } catch (...) {
    if (LimparBuffer) lTexto.clear();
    throw;
  }
  if (LimparBuffer) lTexto.clear();
  return true;
}
