/*
 * Prints one consumption request, either through the A4 report or on the receipt printer. The
 * constructor lays out the bands once and binds them to column names; a print only loads data into
 * them. For A4 the loader returns the request as the master data and puts its items straight into
 * the sub-detail, while the summary copies its counts from the master's first row. The receipt
 * path bypasses the bands and builds its own lines from the same two queries.
 */
#include "reports/forms/UrptSolicitacaoUSOCONSUMO.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "reports/UDocumentoVenda.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QCoreApplication>

TrptSolicitacaoUSOCONSUMO::TrptSolicitacaoUSOCONSUMO(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fRelatorios(std::move(conexao)) {
  setObjectName(QStringLiteral("rptSolicitacaoUSOCONSUMO"));
  setWindowTitle(QStringLiteral("Solicitação USO/CONSUMO"));
  EmbrulharErros = false;
  rgTipoImp = new TRadioGrupo(QStringLiteral("Impressora"),
                              {QStringLiteral("Mini-Impressora"), QStringLiteral("Normal")}, 1, PanelForm);
  rgTipoImp->setObjectName(QStringLiteral("rgTipoImp"));
  AdicionarFiltro(QString(), rgTipoImp);

  SetTitulo(QStringLiteral("Solicitação USO/CONSUMO"));
  // SetFiltro is not called in this form, so the heading's filter line is hidden.
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 11;
  d.Texto(QString(), QRectF(0, 0, 22, 5), QStringLiteral("Solicitante:"), true);
  d.Campo(QStringLiteral("Solicitante"), QRectF(23, 0, 50, 5));
  d.Texto(QString(), QRectF(74, 0, 32, 5), QStringLiteral("Setor Solicitante:"), true);
  d.Campo(QStringLiteral("SetorSolicitante"), QRectF(106, 0, 42, 5));
  d.Texto(QString(), QRectF(150, 0, 22, 5), QStringLiteral("Dt. Emissão:"), true);
  d.Campo(QStringLiteral("dtEmissao"), QRectF(172, 0, 18, 5));
  d.Texto(QString(), QRectF(0, 6, 18, 5), QStringLiteral("Situação:"), true);
  d.Campo(QStringLiteral("Situacao"), QRectF(19, 6, 30, 5));
  d.Texto(QString(), QRectF(50, 6, 36, 5), QStringLiteral("Movit. Solicitação:"), true);
  d.Campo(QStringLiteral("motivoSolicitacao"), QRectF(87, 6, 103, 5));
  // The column titles hang on the request's own band and not on the item lines, so they come once,
  // between the request and its items.
  TBanda& titulos = d.Filho(5);
  titulos.LinhaAbaixo = true;
  fItens = &d.AdicionarSubDetalhe(5);
  fItens->Nome = QStringLiteral("QRSubDetail1");
  // A request without items still gets one blank item line under the titles.
  fItens->ImprimirSeVazio = true;
  using URelatorioBase::TColunaRelatorio;
  URelatorioBase::AdicionarColunas(
      titulos, *fItens,
      {TColunaRelatorio({}, QStringLiteral("Produto"), QStringLiteral("Produto"), 0, 110),
       TColunaRelatorio({}, QStringLiteral("Tipo"), QStringLiteral("tipo"), 112, 20),
       TColunaRelatorio({}, QStringLiteral("Qtde"), QStringLiteral("qtde"), 134, 26, kMascaraNumero),
       TColunaRelatorio({}, QStringLiteral("Cancelado"), QStringLiteral("cancelado"), 166, 24)});
  Zebrar(*fItens, gZebrado);
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  const struct {
    const char* rotulo;
    const char* campo;
    double x;
  } contagens[] = {{"Quantidade Itens Solicitados:", "QtdeItens", 0},
                   {"Quantidade Itens Atendidos:", "QtdeItensAuto", 64},
                   {"Quantidade Itens Cancelados:", "QtdeItensCanc", 128}};
  // Label and value take 52 + 10 = 62 of each 64-wide step, so the third pair ends at 128 + 62 =
  // 190, the right edge of the item columns too (166 + 24). The value element is named after its
  // data column, which is how the handler below finds it.
  for (const auto& c : contagens) {
    s.Texto(QString(), QRectF(c.x, 0, 52, 6), QString::fromUtf8(c.rotulo), true);
    s.Texto(QString::fromLatin1(c.campo), QRectF(c.x + 52, 0, 10, 6), QString());
  }
  s.AntesDeImprimir = [this](TBanda& b) {
    for (const char* c : {"QtdeItens", "QtdeItensAuto", "QtdeItensCanc"})
      b.Elemento(QString::fromLatin1(c))->Texto = QuickRep.Dados.Valor(0, QString::fromLatin1(c)).toString();
  };
  FormCreate();
}

// sID is read at each print, so one form can print several requests in turn.
void TrptSolicitacaoUSOCONSUMO::BtnPrintClick() {
  FormBase::Protegido([this] {
    if (rgTipoImp->ItemIndex() == 0) return ImprimirMiniImpressora();
    const qint64 id = sID.toLongLong();
    ImprimirRelatorio([this, id] {
      TDadosRelatorio mestre = fRelatorios.Solicitacao(id);
      // Set on both branches: for an unknown id the items of the previous print would otherwise
      // stay in the sub-detail.
      fItens->Dados = mestre.Vazio() ? TDadosRelatorio() : fRelatorios.ItensSolicitacao(id);
      return mestre;
    });
  });
}

void TrptSolicitacaoUSOCONSUMO::ImprimirMiniImpressora() {
  // Tested before the queries and outside the try, so a station without the printer ends here with
  // no message.
  if (!ImpressaoMini::TemMiniImpressora()) return;
  try {
    const qint64 id = sID.toLongLong();
    const TDadosRelatorio mestre = fRelatorios.Solicitacao(id);
    const TDadosRelatorio itens = fRelatorios.ItensSolicitacao(id);
    DocumentoVenda::ImprimirMiniImpressora(LinhasSolicitacaoMini(Empresa, mestre, itens, QDateTime::currentDateTime(),
                                                   QCoreApplication::applicationName()),
                             1);
  } catch (const std::exception&) {
    Mensagem(QStringLiteral("Mini-Impressora Não CONECTADA"), windowTitle(), MB::OK | MB::ICONERROR);
  }
}
