/*
 * Turns a sale into the bands of a printed proposal or delivery receipt. Most texts are fixed
 * while Montar lays the bands out; the company lines, row shading and observations are filled by
 * handlers that run when the report does. The pieces note travels through TEstado: the
 * column-title band empties it, the item rows add to it and the summary reads it, so it depends on
 * that print order. The handlers keep references to the report, the company and the state, which
 * must therefore outlive every run of the report.
 */
#include "reports/URelatorioVenda.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uDTL.h"
#include "reports/URelatorioBase.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "sale/records/uDtoVenda.h"

#include <QtCore/QRegularExpression>

namespace RelatorioVenda {

namespace {

// The quantity and total masks hold the same pattern but are chosen per column, so one can change
// without the other.
const QString kMascaraQtde = QStringLiteral("#,##0.00");
const QString kMascara3 = QStringLiteral("0.000");
const QString kMascaraTotal = QStringLiteral("#,##0.00");

QString PgF2(const Currency& v) { return v.ToString(2); }
// Three instalments read "03 X " followed by the instalment's value with two decimals. The
// receipt's customer band and the proposal's totals both use it.
QString PgParcelamento(const TVendaDto& v) {
  return PreencherEsquerda(QString::number(v.QtdeParcelas), QStringLiteral("0"), 2) + QStringLiteral(" X ") +
         PgF2(v.VParcela);
}

// A bold caption and the value beside it, named.
void PgPar(TBanda& b, double x, double y, double wRotulo, const QString& rotulo, const QString& nomeRotulo,
           const QString& nome, double wValor, const QString& valor) {
  // The value starts exactly where the caption's width ends, so a caller places the next pair from
  // x + wRotulo + wValor. An empty nomeRotulo leaves the caption without a name to find it by
  // later.
  TElemento& r = b.Texto(nomeRotulo, QRectF(x, y, wRotulo, 4.5), rotulo, true);
  r.Fonte.setPointSize(9);
  TElemento& v = b.Texto(nome, QRectF(x + wRotulo, y, wValor, 4.5), valor);
  v.Fonte.setPointSize(9);
}

// Answers the element so that the caller can still change its font.
TElemento& PgValor(TBanda& b, double x, double y, double w, const QString& nome, const QString& valor) {
  TElemento& e = b.Texto(nome, QRectF(x, y, w, 5), valor);
  e.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  return e;
}

}  // namespace

TDadosRelatorio TabelaItens(const TVendaDto& venda) {
  TDadosRelatorio d;
  // Adicionar below gives its values by position, so a new column needs its value at the same
  // place in both lists. The names are those the item fields and the row handler look up.
  d.Colunas = {QStringLiteral("Item"),   QStringLiteral("Nome"),      QStringLiteral("Unid"),
               QStringLiteral("Qtde"),   QStringLiteral("ValUn"),     QStringLiteral("vDesconto"),
               QStringLiteral("vAcrescimo"), QStringLiteral("vTotal"), QStringLiteral("cancelado"),
               QStringLiteral("M2"),     QStringLiteral("Medidas")};
  for (const TItemVendaDto* i : DocumentoVenda::ItensImpressos(venda)) {
    // One size other than zero is enough: 0.50 by 0 by 0 counts as measured.
    const bool medidas = i->QtdeM2 != Currency() || i->AlturaM2 != Currency() || i->LarguraM2 != Currency();
    // Amounts become doubles for the column masks. The cancelled column is a fixed "N" because
    // ItensImpressos has already dropped the cancelled lines.
    d.Adicionar({i->IdItem, QString::number(i->IdProduto) + QStringLiteral(" - ") + i->Nome, i->Un,
                 i->Qtde.ToDouble(), i->GetValUn(true).ToDouble(), i->GetVDescontoTotal().ToDouble(),
                 i->GetVAcrescimoTotal().ToDouble(), i->GetTotal(true).ToDouble(), QStringLiteral("N"), i->GetM2(),
                 medidas});
  }
  return d;
}

// Can be called again on the same report: each band it fills is emptied first, otherwise its
// elements, children and sub-details would print twice.
void Montar(TRelatorio& r, const TVendaDto& venda, const TEmpresa& empresa, const TOpcoes& o, TEstado& estado) {
  const bool proposta = o.Tipo == TTipoRelatorio::trVendas;
  r.Titulo = proposta ? QStringLiteral("Proposta de venda") : QStringLiteral("Comprovante de Entrega");
  r.Margem = 7;
  r.A5 = o.A5;
  r.Carta = false;
  r.Paisagem = o.A5;
  // Zero or a negative number of copies still prints one.
  r.Copias = std::max(1, o.Copias);
  // Read only after margin, paper and orientation are set, since it follows from them. Both
  // formats are 210 mm wide, so w is 210 - 14 = 196 either way and the positions below serve both.
  const double w = r.LarguraUtil();
  // Empty records for a sale without customer, seller or plan: their fields print blank and no
  // null pointer is followed. They end with this call, so no handler may capture cliente, vendedor
  // or plano.
  const TPessoaDto semPessoa{QSqlDatabase()};
  const TPlanoVendasDto semPlano;
  const TPessoaDto& cliente = venda.Cliente ? *venda.Cliente : semPessoa;
  const TPessoaDto& vendedor = venda.Vendedor ? *venda.Vendedor : semPessoa;
  const TPlanoVendasDto& plano = venda.PlanoVenda ? *venda.PlanoVenda : semPlano;

  // Company header: the base's steps, the first line with the CNPJ.
  TBanda& cab = r.CabecalhoPagina();
  cab.Nome = QStringLiteral("PageHeaderBand1");
  cab.Altura = 22.2;
  // Stays off until the start handler has filled it.
  cab.Habilitada = false;
  cab.Elementos.clear();
  cab.Adicionar(TTipoElemento::teImagem, QRectF(0, 0, 40, 22)).Nome = URelatorioBase::kLogo;
  TElemento& memo = cab.Adicionar(TTipoElemento::teMemo, QRectF(49, 0.5, w - 49, 21));
  // The start handler finds the memo by this name.
  memo.Nome = URelatorioBase::kEmpresa;
  memo.Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  memo.Fonte.setPointSize(9);
  const QString pasta = o.PastaPrograma;
  // The folder is copied, as the options may be gone when the report starts; the company is only
  // referenced.
  r.AntesDeIniciar = [&empresa, pasta](TRelatorio& rel) {
    URelatorioBase::PreencherCabecalhoEmpresa(rel, empresa, pasta);
    // Comes after the base's step, which writes the five lines; the first is then replaced by name
    // and CNPJ. Done earlier, it would be overwritten.
    if (TElemento* e = rel.CabecalhoPagina().Elemento(URelatorioBase::kEmpresa))
      e->Linhas[0] = empresa.RazaoSocial + QStringLiteral(" - ") + empresa.CNPJ;
  };

  // Title band.
  TBanda& t = r.BandaTitulo();
  t.Nome = QStringLiteral("ChildBand2");
  t.Altura = 13.2;
  t.Elementos.clear();
  t.Filhos.clear();
  t.Texto(URelatorioBase::kTitulo, QRectF(0, 0, 110, 7),
          proposta ? QStringLiteral("Proposta de Venda") : QStringLiteral("Comprovante de Entrega"), true)
      .Fonte.setPointSize(14);
  t.Texto(QStringLiteral("qrlIdVenda"), QRectF(0, 7.5, 40, 5),
          QStringLiteral("Nº: ") + PreencherEsquerda(QString::number(venda.IdVenda), QStringLiteral("0"), 6), true);
  t.Texto(QStringLiteral("qrlDtVenda"), QRectF(45, 7.5, 70, 5),
          QStringLiteral("Dt. Venda: ") + DocumentoVenda::DataVenda(venda));
  t.Texto(QStringLiteral("qrlDtImp"), QRectF(120, 7.5, w - 120, 5),
          QStringLiteral("Dt. Impre: ") + o.Impressao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
      .Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  t.Texto(QStringLiteral("qrlLSituacao"), QRectF(w - 60, 0, 20, 6), QStringLiteral("Situação:"), true);
  t.Texto(QStringLiteral("qrlSituacao"), QRectF(w - 40, 0, 40, 6), DescricaoStatusVenda(venda.Status));

  r.BandaPrimeiraPagina().Altura = 0;

  // Customer band, printed once (one master row).
  r.Dados = TDadosRelatorio();
  r.Dados.Colunas = {QStringLiteral("IdVenda")};
  // The single row makes the customer band, and the item table hanging on it, run exactly once.
  r.Dados.Adicionar({qlonglong(venda.IdVenda)});
  TBanda& d = r.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 28;
  d.Elementos.clear();
  d.Filhos.clear();
  d.SubDetalhes.clear();
  d.LinhaAcima = true;
  QString cidade = cliente.Cidade();
  if (!cliente.Uf().isEmpty()) cidade += QStringLiteral(", ") + cliente.Uf();
  QString logradouro = cliente.Logradouro();
  if (!cliente.Numero().isEmpty()) logradouro += QStringLiteral(", ") + cliente.Numero();
  // With w = 196 the second column starts at 100. Left values start at 22 and are 76 wide, so they
  // end at 98, 2 mm before it.
  const double col2 = w / 2 + 2;
  PgPar(d, 0, 0.5, 22, QStringLiteral("Cliente:"), {}, QStringLiteral("qrlRazaoSocial"), col2 - 24, cliente.Razaosocial());
  PgPar(d, col2, 0.5, 20, QStringLiteral("Apelido:"), {}, QStringLiteral("qrlNomeFantasia"), w - col2 - 20,
        cliente.Nomefantasia());
  PgPar(d, 0, 5, 22, QStringLiteral("CPF\\CNPJ:"), {}, QStringLiteral("qrlCpfCnpj"), col2 - 24, cliente.Cpfcnpj());
  PgPar(d, col2, 5, 20, QStringLiteral("RG\\IE:"), {}, QStringLiteral("qrlRgIe"), w - col2 - 20, cliente.Rgie());
  PgPar(d, 0, 9.5, 22, QStringLiteral("Cidade:"), {}, QStringLiteral("qrlCidade"), col2 - 24, cidade);
  PgPar(d, col2, 9.5, 20, QStringLiteral("Bairro:"), {}, QStringLiteral("qrlBairro"), w - col2 - 20, cliente.Bairro());
  PgPar(d, 0, 14, 22, QStringLiteral("Logradouro:"), {}, QStringLiteral("qrlLogradouro"), col2 - 24, logradouro);
  PgPar(d, col2, 14, 20, QStringLiteral("Complt."), {}, QStringLiteral("qrlComplemento"), w - col2 - 20,
        cliente.Complemento());
  PgPar(d, 0, 18.5, 22, QStringLiteral("Telefone:"), {}, QStringLiteral("qrltel"), col2 - 24, cliente.Tel());
  PgPar(d, col2, 18.5, 20, QStringLiteral("Celular:"), {}, QStringLiteral("qrlcel"), w - col2 - 20, cliente.Cel());
  PgPar(d, 0, 23, 22, QStringLiteral("Placa:"), QStringLiteral("qrlLPlaca"), QStringLiteral("qrlPlaca"), 20,
        venda.PlacaVeiculo);
  PgPar(d, 44, 23, 14, QStringLiteral("Chassi:"), QStringLiteral("qrlLChassi"), QStringLiteral("qrlChassi"), 40,
        venda.ChassiVeiculo);
  // These names must match the ones given just above, because the pointer found is used directly.
  for (const char* n : {"qrlLPlaca", "qrlPlaca", "qrlLChassi", "qrlChassi"})
    d.Elemento(QString::fromLatin1(n))->Visivel = o.DadosVeiculo;
  // The receipt shows the down payment and instalments here, since its totals are hidden further
  // down.
  if (!proposta) {
    PgPar(d, col2, 23, 20, QStringLiteral("Entrada:"), {}, QStringLiteral("qrlEntradaCab"), 25, PgF2(venda.VEntrada));
    PgPar(d, col2 + 47, 23, 20, QStringLiteral("Parcelas:"), {}, QStringLiteral("qrlParcelasCab"), w - col2 - 67,
          PgParcelamento(venda));
  }

  // Headings are chained as children, so customer band, section title and column titles print in
  // that order before the first item.
  TBanda& b3 = d.Filho(5.6);
  b3.Nome = QStringLiteral("ChildBand3");
  b3.Texto(QString(), QRectF(0, 0.3, 80, 5), QStringLiteral("Descrição dos Produtos"), true);
  TBanda& b4 = b3.Filho(5.6);
  b4.Nome = QStringLiteral("ChildBand4");
  b4.LinhaAbaixo = true;
  // Emptied on each run and not at layout time; a report prepared twice would otherwise list its
  // pieces twice.
  b4.AntesDeImprimir = [&estado](TBanda&) { estado.sPecas.clear(); };
  struct Coluna {
    const char* titulo;
    const char* campo;
    double x, largura;
    // Null prints the value without a mask.
    const QString* mascara;
  };
  // With w = 196 this is 171: the product column runs from 23 to 89, quantity starts at 91, and
  // the last column runs from 161 to 196, the right edge. Only the product column grows with the
  // page.
  const double xv = w - 25;
  const Coluna colunas[] = {
      {"ITEM", "Item", 0, 10, nullptr},         {"UNID", "Unid", 11, 10, nullptr},
      {"PRODUTO", "Nome", 23, xv - 105, nullptr}, {"QTDE", "Qtde", xv - 80, 18, &kMascaraQtde},
      {"VAL. UN", "ValUn", xv - 60, 18, &kMascara3}, {"VAL. DESC", "vDesconto", xv - 40, 20, &kMascara3},
      {"VALOR", "vTotal", xv - 10, 35, &kMascaraTotal},
  };
  // No link fields are given, so every item row belongs to the single master row.
  TSubDetalhe& itens = d.AdicionarSubDetalhe(5.0);
  itens.Nome = QStringLiteral("QRSubDetail1");
  itens.ImprimirSeVazio = true;
  itens.Dados = TabelaItens(venda);
  for (const Coluna& c : colunas) {
    // Title and field share position, width and alignment, which keeps them in line; only the name
    // is left-aligned.
    const bool direita = QByteArray(c.campo) != "Nome";
    const Qt::Alignment al = direita ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    TElemento& tt = b4.Texto(QString(), QRectF(c.x, 0, c.largura, 5.6), QString::fromLatin1(c.titulo), true);
    tt.Alinhamento = al;
    tt.Fonte.setPointSize(9);
    TElemento& e = itens.Campo(QString::fromLatin1(c.campo), QRectF(c.x, 0, c.largura, 5), c.mascara ? *c.mascara : QString(), al);
    e.Fonte.setPointSize(9);
  }
  itens.AntesDeImprimir = [&estado, &r](TBanda& b) {
    // From a false flag three items print white, grey, white and leave it true, so the next run
    // with the same state starts grey.
    b.Cor = estado.gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    estado.gZebrado = !estado.gZebrado;
    // Valor reads the item row about to print. The unit must be exactly "M2", and a size text of
    // zeros in all three places is skipped even when Medidas is true.
    if (r.Valor(QStringLiteral("Unid")).toString() == u"M2" && r.Valor(QStringLiteral("Medidas")).toBool() &&
        r.Valor(QStringLiteral("M2")).toString() != u"0.000 X 0.000 X 0.000")
      estado.sPecas += QStringLiteral(" ") + r.Valor(QStringLiteral("Nome")).toString() + QStringLiteral(" - ") +
                       r.Valor(QStringLiteral("M2")).toString();
  };

  // Totals and observations.
  TBanda& s = r.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.Altura = 30.4;
  s.Elementos.clear();
  s.Filhos.clear();
  s.LinhaAcima = true;
  const double xr = w - 75;  // the totals' captions
  PgPar(s, 0, 1, 22, QStringLiteral("Vendedor:"), QStringLiteral("qrlLVendedor"), QStringLiteral("qrlVendedor"), xr - 24,
        vendedor.Razaosocial());
  PgPar(s, 0, 6, 22, QStringLiteral("Plano:"), QStringLiteral("qrlLPlano"), QStringLiteral("qrlPlanoVenda"), xr - 24,
        plano.Nome);
  PgPar(s, 0, 11, 22, QStringLiteral("Peso Bruto"), QStringLiteral("qrlLPesoBruto"), QStringLiteral("qrlPesoBruto"), 30,
        PgF2(venda.GetTotalPesoBruto()));
  PgPar(s, 55, 11, 24, QStringLiteral("Peso Líquido"), QStringLiteral("qrlLPesoLiquido"),
        QStringLiteral("qrlPesoLiquido"), 30, PgF2(venda.GetTotalPesoLiquido()));
  struct Total {
    const char* rotulo;
    const char* nomeRotulo;
    const char* nome;
    QString valor;
  };
  // Listed in print order, 5 mm apart. A TipoFrete other than 0 puts "CIF " before the freight
  // value, 0 puts "FOB ".
  const Total totais[] = {
      {"Subtotal", "qrlLSubTotal", "qrlSubTotal", PgF2(venda.GetSubTotal(true))},
      {"Frete:", "qrlLFrete", "qrlFrete",
       (venda.TipoFrete != 0 ? QStringLiteral("CIF ") : QStringLiteral("FOB ")) + PgF2(venda.Frete)},
      {"Desconto", "qrlLDesconto", "qrlvDesconto", PgF2(venda.GetVDescontoTotal())},
      {"Entrada", "qrlLEntrada", "qrlEntrada", PgF2(venda.VEntrada)},
      {"Parcelamento", "qrlLParcelamento", "qrlParcelamento", PgParcelamento(venda)},
      {"Total", "qrlLTotal", "qrlTotal", PgF2(venda.GetTotal(true, true, true))},
  };
  double y = 0.5;
  for (const Total& tt : totais) {
    s.Texto(QString::fromLatin1(tt.nomeRotulo), QRectF(xr, y, 30, 5), QString::fromUtf8(tt.rotulo), true);
    TElemento& v = PgValor(s, xr + 30, y, 45, QString::fromLatin1(tt.nome), tt.valor);
    v.Fonte.setBold(QByteArray(tt.nome) == "qrlTotal");
    y += 5;
  }
  s.Texto(QStringLiteral("qrlLObs"), QRectF(0, 16, 12, 4.5), QStringLiteral("OBS:"), true).Fonte.setPointSize(9);
  // Starts empty: the pieces are known only after the items have printed, so the handler below
  // fills it.
  TElemento& obs = s.Memo(QStringLiteral("qrmObservacoes"), QRectF(12, 16.3, xr - 14, 14), {});
  obs.Fonte.setPointSize(9);
  const QVariant obsAd = o.ObsAdicional;
  const QString obsVenda = venda.Obs;
  // The observation texts are copied, while the state is referenced so that the note is read as it
  // stands after the last item.
  s.AntesDeImprimir = [&estado, obsAd, obsVenda](TBanda& b) {
    // The pair is tried before its single characters, so "a", CR, LF, "b" gives two lines; with
    // the lone CR first an empty line would come between them.
    QStringList linhas = (estado.sPecas + obsVenda).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Null and a single blank both mean no extra line.
    const QString ad = obsAd.isNull() ? QStringLiteral(" ") : obsAd.toString();
    if (ad != u" ") linhas << ad;
    b.Elemento(QStringLiteral("qrmObservacoes"))->DefinirLinhasDeTexto(linhas);
  };
  // Hides prices, weights, seller and plan on the receipt. It must follow the last element added
  // to the band; the child band below keeps its own elements and is not touched.
  if (!proposta)
    for (auto& e : s.Elementos)
      if (e->Nome != u"qrlLObs" && e->Nome != u"qrmObservacoes") e->Visivel = false;

  // Agreement or declaration of receipt.
  TBanda& c1 = s.Filho(18);
  c1.Nome = QStringLiteral("ChildBand1");
  c1.Texto(QStringLiteral("qrlAcordo"), QRectF(0, 1, w, 5),
           proposta ? QStringLiteral("De acordo com a proposta acima:")
                    : QStringLiteral("Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado."));
  // Signature lines sit 8 mm in from each edge: 8 to 83 and 113 to 188 on a width of 196, with the
  // names just under them.
  const double larg = 75;
  TElemento& l1 = c1.Adicionar(TTipoElemento::teLinha, QRectF(8, 12, larg, 0));
  l1.Nome = QStringLiteral("qrsVendedor");
  c1.Texto(QStringLiteral("qrlNomeVendedor"), QRectF(8, 12.5, larg, 5), vendedor.Razaosocial()).Alinhamento =
      Qt::AlignHCenter | Qt::AlignVCenter;
  c1.Adicionar(TTipoElemento::teLinha, QRectF(w - larg - 8, 12, larg, 0));
  c1.Texto(QStringLiteral("qrlNomeCliente"), QRectF(w - larg - 8, 12.5, larg, 5), cliente.Razaosocial()).Alinhamento =
      Qt::AlignHCenter | Qt::AlignVCenter;
  // Only the customer signs a receipt.
  if (!proposta) {
    l1.Visivel = false;
    c1.Elemento(QStringLiteral("qrlNomeVendedor"))->Visivel = false;
  }
}

}  // namespace RelatorioVenda
