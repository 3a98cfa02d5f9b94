/*
 * Cuts the fixed-width lines of the printer's memory file into typed records and hangs them in a
 * tree. The TTDM constructor decodes the file and walks it once, choosing a record type by the
 * first three characters of each line. Each LerLinha wraps its line in a TCamposTdm and fills its
 * own fields by position. Links are resolved while reading, so a parent must stand in the file
 * before its children: the reduction first, then its coupons and vouchers, then their items and
 * payments. The total methods work on the finished tree.
 */
#include "ecf/paf/UTDM.h"

#include "core/UString.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

#include <cmath>

namespace {

// The fields of one line, by 1-based position and width.
class TCamposTdm {
 public:
  explicit TCamposTdm(const QString& linha) : fLinha(linha) {}
  // Positions count from 1 as in the layout, while mid counts from 0. A line that ends early gives
  // a shorter or empty text, not an error, so texts past its end come out empty and numbers come
  // out 0.
  QString Bruto(int pos, int largura) const { return fLinha.mid(pos - 1, largura); }
  QString T(int pos, int largura) const { return Bruto(pos, largura).trimmed(); }
  // Text that does not fit an int also fails the conversion and gives 0, so a 0 here can mean
  // zero, blank or unreadable.
  int I(int pos, int largura) const {
    bool ok = false;
    const int n = Bruto(pos, largura).trimmed().toInt(&ok);
    return ok ? n : 0;
  }
  // The wider amount fields can hold more digits than an int, hence 64 bits; the same rule of 0 on
  // failure applies.
  qint64 Inteiro64(int pos, int largura) const {
    bool ok = false;
    const qint64 n = Bruto(pos, largura).trimmed().toLongLong(&ok);
    return ok ? n : 0;
  }
  // Two implied decimals.
  Currency V(int pos, int largura) const { return Currency::FromRaw(Inteiro64(pos, largura) * (Currency::Scale / 100)); }
  // The integer over 10^casas, to 4 decimals.
  Currency Decimais(int pos, int largura, int casas) const {
    // The number of decimals comes from the record itself: "0001500" with casas 3 gives 1.5, and
    // with casas 0 gives 1500.
    return Currency::FromDoubleHalfEven(double(Inteiro64(pos, largura)) / std::pow(10.0, casas));
  }
  // Takes the untrimmed field, unlike the numbers, so the text must fill the mask exactly. An
  // exception raised here is not caught in LerLinha or in the TTDM constructor, so one bad date
  // stops the whole load.
  QDate D(int pos, int largura) const { return TextoParaData(QStringLiteral("yyyymmdd"), Bruto(pos, largura)); }
  QTime H(int pos, int largura) const { return TextoParaHora(QStringLiteral("hhnnss"), Bruto(pos, largura)); }

 private:
  // A reference, not a copy: the line must outlive this object. The LerLinha methods keep to this
  // by making it a local over their own parameter.
  const QString& fLinha;
};

// The first 44 positions, common to every type but E22. Record fields proper start at 45, except
// in E01.
void LerCabecalhoTdm(TTdmRegistro& r, const TCamposTdm& c) {
  r.Tipo = c.T(1, 3);
  r.NumeroFabricacao = c.T(4, 20);
  r.MFAdicional = c.T(24, 1);
  r.Modelo = c.T(25, 20);
}

// The fields of coupons and vouchers from position 59 to 192.
void LerDocumentoTdm(TTdmDocumento& d, const TCamposTdm& c) {
  d.DataInicioEmissao = c.D(59, 8);
  d.SubtotalDocumento = c.V(67, 14);
  d.DescontoSobreSubtotal = c.V(81, 13);
  d.IndicadorTipoDescontoSobreSubtotal = c.T(94, 1);
  d.AcrescimoSobreSubtotal = c.V(95, 13);
  d.IndicadorTipoAcrescimoSobreSubtotal = c.T(108, 1);
  d.ValorTotalLiquido = c.V(109, 14);
  d.IndicadorCancelamento = c.T(123, 1);
  d.CancelamentoAcrescimoNoSubtotal = c.V(124, 13);
  // Position 137, between the amount ending at 136 and this name, is left to the callers, since
  // coupon and voucher keep it in members of different names.
  d.NomeAdquirente = c.T(138, 40);
  d.CPFCNPJAdquirente = c.T(178, 14);
}

// A record read from the line and appended to the list its parent gives, or dropped without one.
template <class T, class FLista>
void AnexarTdm(const QString& linha, FLista lista) {
  auto r = std::make_unique<T>();
  // The line is read before the parent is looked up, because the key for the lookup (CRZ or COO)
  // is in the record itself. Without a parent the unique_ptr frees the record on return.
  r->LerLinha(linha);
  if (TListaTdm<T>* l = lista(*r)) l->Add(std::move(r));
}

// Turns a reduction that was not found into a null list, which AnexarTdm takes as the sign to drop
// the record. The member pointer picks which child list of the reduction is meant.
template <class T>
TListaTdm<T>* ListaDoPaiTdm(TTdmE12* z, TListaTdm<T> TTdmE12::*membro) {
  return z ? &(z->*membro) : nullptr;
}

}  // namespace

void TTdmE01::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  TipoECF = c.T(25, 7);
  Marca = c.T(32, 20);
  // Must come after the header is read: LerCabecalhoTdm fills Modelo from position 25, which in
  // this record holds the type and the brand, and this line replaces that value.
  Modelo = c.T(52, 20);
  VersaoSB = c.T(72, 10);
  DataGravacaoSB = c.D(82, 8);
  HoraGravacaoSB = c.H(90, 6);
  NumeroSequencialECF = c.I(96, 3);
  CNPJUsuario = c.T(99, 14);
  ComandoGeracao = c.T(113, 3);
  CRZInicial = c.I(116, 6);
  CRZFinal = c.I(122, 6);
  DataInicial = c.D(128, 8);
  DataFinal = c.D(136, 8);
  VersaoBiblioteca = c.T(144, 8);
  VersaoAtoCOTEPE = c.T(152, 15);
}

void TTdmE02::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  CNPJ = c.T(45, 14);
  InscricaoEstadual = c.T(59, 14);
  NomeContribuinte = c.T(73, 40);
  Endereco = c.T(113, 120);
  DataCadastro = c.D(233, 8);
  HoraCadastro = c.H(241, 6);
  CRO = c.I(247, 6);
  GT = c.V(253, 18);
  NumeroUsuario = c.I(271, 2);
}

void TTdmE03::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroPrestador = c.I(45, 2);
  DataCadastro = c.D(47, 8);
  HoraCadastro = c.H(55, 6);
  CNPJ = c.T(61, 14);
  InscricaoEstadual = c.T(75, 14);
  SomatorioVendaBrutaDiaria = c.V(89, 18);
}

void TTdmE04::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  DataCadastro = c.D(47, 8);
  HoraCadastro = c.H(55, 6);
  CNPJ = c.T(61, 14);
  InscricaoEstadual = c.T(75, 14);
  CRO = c.I(89, 6);
  GT = c.V(95, 18);
}

void TTdmE05::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  CNPJ = c.T(45, 14);
  DataGravacao = c.D(59, 8);
  HoraGravacao = c.H(67, 6);
  QString* simbolos[] = {&C0, &C1, &C2, &C3, &C4, &C5, &C6, &C7, &C8, &C9};
  // One character per symbol, side by side: C0 at position 73, C9 at 82.
  for (int i = 0; i < 10; ++i) *simbolos[i] = c.T(73 + i, 1);
}

void TTdmE06::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  CNPJ = c.T(45, 14);
  DataGravacao = c.D(59, 8);
  HoraGravacao = c.H(67, 6);
  SimboloMoeda = c.T(73, 4);
}

void TTdmE07::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  VersaoSB = c.T(45, 10);
  DataGravacao = c.D(55, 8);
}

void TTdmE08::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  CNPJUsuario = c.T(45, 14);
  NumeroSerieMFD = c.T(59, 20);
}

void TTdmE09::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  CRO = c.I(45, 6);
  DataGravacao = c.D(51, 8);
  HoraGravacao = c.H(59, 6);
  IndicadorPerdaDadosMT = c.T(65, 1);
  TipoIntervencao = c.T(66, 1);
  // These two counters are 4 and 9 wide here, against 6 in the other records, so positions cannot
  // be carried over from them.
  CRZ = c.I(67, 4);
  COO = c.I(71, 9);
}

void TTdmE10::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  CFD = c.I(45, 6);
  DataEmissao = c.D(51, 8);
  COOInicial = c.I(59, 6);
  COOFinal = c.I(65, 6);
  CNPJUsuario = c.T(71, 14);
}

void TTdmE11::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  int* contadores[] = {&CRZ, &CRO, &COO, &GNF, &CCF, &CVC, &CBP, &GRG, &CMV, &CFD};
  // Ten counters of 6 positions in the order of the array: CRZ at 45, CRO at 51, up to CFD at 99,
  // which ends at 104 just before GT. Reordering the array would shift values between counters.
  for (int i = 0; i < 10; ++i) *contadores[i] = c.I(45 + 6 * i, 6);
  GT = c.V(105, 18);
  DataCaptura = c.D(123, 8);
  HoraCaptura = c.H(131, 6);
}

void TTdmE12::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  // CRZ and COO are the keys for linking: totals find this reduction by equal CRZ, documents by
  // comparing their COO with this one.
  CRZ = c.I(47, 6);
  COO = c.I(53, 6);
  CRO = c.I(59, 6);
  DataMovimento = c.D(65, 8);
  DataEmissao = c.D(73, 8);
  HoraEmissao = c.H(81, 6);
  VendaBrutaDiaria = c.V(87, 14);
  IncidenciaDescontoISSQN = c.T(101, 1);
}

void TTdmE13::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  CRZ = c.I(47, 6);
  TotalizadorParcial = c.T(53, 7);
  ValorAcumulado = c.V(60, 13);
}

void TTdmE14::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  ContDocEmitEmitido = c.I(47, 6);
  // The coupon has its own counter at 47 and COO at 53; its items (E15) have the two the other way
  // round. COO is what joins them, so a swap here would leave items without a coupon.
  COO = c.I(53, 6);
  LerDocumentoTdm(*this, c);
  OrdemAplicacaoDescontoAcrescimo = c.T(137, 1);
  InformacoesSuplementares = c.T(192, 560);
  InformacoesComplementares = c.T(752, 84);
  AssinaturaDigitalBase64 = c.T(836, 44);
}

void TTdmE15::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  COO = c.I(47, 6);
  ContDocEmitEmitido = c.I(53, 6);
  NumeroItem = c.I(59, 3);
  CodigoProdutoOuServico = c.T(62, 14);
  Descricao = c.T(76, 100);
  Unidade = c.T(183, 3);
  DescontoSobreItem = c.V(194, 8);
  AcrescimoSobreItem = c.V(202, 8);
  ValorTotalLiquido = c.V(210, 14);
  TotalizadorParcial = c.T(224, 7);
  IndicadorCancelamento = c.T(231, 1);
  ValorCancelado = c.V(239, 13);
  CancelamentoAcrescimoNoItem = c.V(252, 13);
  IAT = c.T(265, 1);
  CasasDecimaisQuantidade = c.I(266, 1);
  CasasDecimaisValorUnitario = c.I(267, 1);
  // The two decimal counts at 266 and 267 must already be read, as these fields stand earlier in
  // the line but depend on them. Read in line order, they would be scaled with the default of 0
  // decimals.
  Quantidade = c.Decimais(176, 7, CasasDecimaisQuantidade);
  QuantidadeCancelada = c.Decimais(232, 7, CasasDecimaisQuantidade);
  ValorUnitario = c.Decimais(186, 8, CasasDecimaisValorUnitario);
}

void TTdmE16::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  COO = c.I(47, 6);
  GNF = c.I(53, 6);
  GRG = c.I(59, 6);
  CDC = c.I(65, 4);
  CRZ = c.I(69, 6);
  Denominacao = c.T(75, 2);
  DataFinalEmissao = c.D(77, 8);
  HoraFinalEmissao = c.H(85, 6);
}

void TTdmE17::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  CRZ = c.I(47, 6);
  TotalizadorNaoFiscal = c.T(53, 15);
  ValorAcumulado = c.V(68, 13);
}

void TTdmE18::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  CRZ = c.I(47, 6);
  Descricao = c.T(53, 15);
  ValorAcumulado = c.V(68, 13);
}

void TTdmE19::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  COO = c.I(47, 6);
  GNF = c.I(53, 6);
  LerDocumentoTdm(*this, c);
  OrdemAplicacaoDescontoEAcrescimo = c.T(137, 1);
}

void TTdmE20::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  COO = c.I(47, 6);
  GNF = c.I(53, 6);
  NumeroItem = c.I(59, 3);
  DenominacaoOperacao = c.T(62, 15);
  ValorOperacao = c.V(77, 13);
  DescontoSobreItem = c.V(90, 13);
  AcrescimoSobreItem = c.V(103, 13);
  ValorTotalLiquido = c.V(116, 13);
  IndicadorCancelamento = c.T(129, 1);
  CancelamentoAcrescimoNoItem = c.V(130, 13);
}

void TTdmE21::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  LerCabecalhoTdm(*this, c);
  NumeroUsuario = c.I(45, 2);
  COO = c.I(47, 6);
  CCF = c.I(53, 6);
  GNF = c.I(59, 6);
  MeioPagamento = c.T(65, 15);
  ValorPago = c.V(80, 13);
  IndicadorEstorno = c.T(93, 1);
  ValorEstornado = c.V(94, 13);
}

// Does not use LerCabecalhoTdm: this layout has no additional letter at 24, so the model starts
// one position earlier and the fields after it at 44.
void TTdmE22::LerLinha(const QString& linha) {
  const TCamposTdm c(linha);
  Tipo = c.T(1, 3);
  NumeroFabricacao = c.T(4, 20);
  Modelo = c.T(24, 20);
  ContadorCTM = c.I(44, 4);
  DataGravacao = c.D(48, 8);
}

// Cancelled items count too and discounts are not taken off. One item of 2 × 3.50 with an increase
// of 0.50 gives 7.50; a subtotal increase of 1.00 makes 8.50.
Currency TTdmE14::GetTotalBruto() const {
  Currency total;
  for (int i = 0; i < LstE15.Count(); ++i) {
    const TTdmE15* it = LstE15.GetObject(i);
    total += it->ValorUnitario * it->Quantidade + it->AcrescimoSobreItem;
  }
  return total + AcrescimoSobreSubtotal;
}

Currency TTdmE14::GetTotalCancelado() const {
  // A coupon cancelled as a whole counts at its full gross value, whatever the marks on its items.
  if (IndicadorCancelamento == QLatin1String("S")) return GetTotalBruto();
  Currency total;
  for (int i = 0; i < LstE15.Count(); ++i) {
    const TTdmE15* it = LstE15.GetObject(i);
    if (it->IndicadorCancelamento != QLatin1String("N")) total += it->ValorUnitario * it->Quantidade + it->AcrescimoSobreItem;
  }
  return total + AcrescimoSobreSubtotal;
}

Currency TTdmE14::GetTotalDesconto() const {
  Currency total;
  for (int i = 0; i < LstE15.Count(); ++i)
    if (LstE15.GetObject(i)->IndicadorCancelamento != QLatin1String("N")) total += LstE15.GetObject(i)->DescontoSobreItem;
  return total + DescontoSobreSubtotal;
}

Currency TTdmE14::GetTotalAcescimo() const {
  Currency total;
  for (int i = 0; i < LstE15.Count(); ++i)
    if (LstE15.GetObject(i)->IndicadorCancelamento != QLatin1String("N")) total += LstE15.GetObject(i)->AcrescimoSobreItem;
  return total + AcrescimoSobreSubtotal;
}

// Hides the Find of the base list, which searches by COO; here the number is a CRZ. With a
// repeated CRZ the first reduction in the file gets the children.
TTdmE12* TListaTdmE12::Find(int crz) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->CRZ == crz) return Items(i);
  return nullptr;
}

// Relies on the list being in rising COO order, which is simply the order of the file; nothing
// sorts it. With reductions at COO 100 and 200, coupon 150 goes to the second, 100 also to the
// second because the comparison is strict, and 250 finds none.
TTdmE12* TListaTdmE12::GetRZByCOO(int coo) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->COO > coo) return Items(i);
  return nullptr;
}

TTDM::TTDM(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) throw Exception(QStringLiteral("Arquivo não encontrado"));
  // Only a regular file under the cap of the files from outside, read in pieces.
  const QByteArray bytes = LerArquivoExterno(fileName);
  QString texto;
  // A byte order mark decides the encoding; without one the bytes are taken as Windows-1252.
  if (auto bom = QStringConverter::encodingForData(bytes)) {
    QStringDecoder dec(*bom);
    texto = dec(bytes);
    // A mark left in the text would push the first line one position to the right, and its type
    // would no longer be recognised.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  } else {
    texto = CodePageParaWide(bytes, 1252);
  }
  // Otherwise the carriage return would stay as an extra last character of each line and could end
  // up in an untrimmed date or time field.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList linhas = texto.split(QLatin1Char('\n'));
  for (const QString& linha : linhas) {
    const QString tipo = linha.left(3);
    // Also passes over empty lines, such as the one split gives after a final line break.
    if (tipo.size() != 3 || tipo[0] != QLatin1Char('E') || !tipo[1].isDigit() || !tipo[2].isDigit()) continue;
    const int n = tipo.mid(1).toInt();
    if (n < 1 || n > 22) continue;
    switch (n) {
      // Types held as a single object are overwritten in full by each new line of that type, so
      // the last one in the file remains.
      case 1: E01.LerLinha(linha); break;
      case 2: E02.LerLinha(linha); break;
      case 11: E11.LerLinha(linha); break;
      case 22: E22.LerLinha(linha); break;
      case 3: LstE03.New()->LerLinha(linha); break;
      case 4: LstE04.New()->LerLinha(linha); break;
      case 5: LstE05.New()->LerLinha(linha); break;
      case 6: LstE06.New()->LerLinha(linha); break;
      case 7: LstE07.New()->LerLinha(linha); break;
      case 8: LstE08.New()->LerLinha(linha); break;
      case 9: LstE09.New()->LerLinha(linha); break;
      case 10: LstE10.New()->LerLinha(linha); break;
      case 12: LstE12.New()->LerLinha(linha); break;
      case 16: LstE16.New()->LerLinha(linha); break;
      // The lambda gets the record already read and answers with the list that is to own it, here
      // through the reduction with the same CRZ.
      case 13: AnexarTdm<TTdmE13>(linha, [&](const TTdmE13& r) { return ListaDoPaiTdm(LstE12.Find(r.CRZ), &TTdmE12::LstE13); }); break;
      case 17: AnexarTdm<TTdmE17>(linha, [&](const TTdmE17& r) { return ListaDoPaiTdm(LstE12.Find(r.CRZ), &TTdmE12::LstE17); }); break;
      case 18: AnexarTdm<TTdmE18>(linha, [&](const TTdmE18& r) { return ListaDoPaiTdm(LstE12.Find(r.CRZ), &TTdmE12::LstE18); }); break;
      case 14:
        AnexarTdm<TTdmE14>(linha, [&](const TTdmE14& r) { return ListaDoPaiTdm(LstE12.GetRZByCOO(r.COO), &TTdmE12::LstE14); });
        break;
      case 19:
        AnexarTdm<TTdmE19>(linha, [&](const TTdmE19& r) { return ListaDoPaiTdm(LstE12.GetRZByCOO(r.COO), &TTdmE12::LstE19); });
        break;
      case 15: {
        auto r = std::make_unique<TTdmE15>();
        r->LerLinha(linha);
        // An item does not name its reduction, so all those read so far are searched for a coupon
        // with its COO. The break is required: after the move r is null, and another turn of the
        // loop would read r->COO through it.
        for (int i = 0; i < LstE12.Count(); ++i)
          if (TTdmE14* cf = LstE12.GetObject(i)->LstE14.Find(r->COO)) {
            cf->LstE15.Add(std::move(r));
            break;
          }
        break;
      }
      case 20: {
        auto r = std::make_unique<TTdmE20>();
        r->LerLinha(linha);
        for (int i = 0; i < LstE12.Count(); ++i)
          if (TTdmE19* cnf = LstE12.GetObject(i)->LstE19.Find(r->COO)) {
            cnf->LstE20.Add(std::move(r));
            break;
          }
        break;
      }
      case 21: {
        auto r = std::make_unique<TTdmE21>();
        r->LerLinha(linha);
        for (int i = 0; i < LstE12.Count(); ++i) {
          TTdmE12* z = LstE12.GetObject(i);
          // Both lookups are done before either move, as they need r->COO. In the same reduction a
          // coupon wins over a voucher with that number, and an earlier reduction wins over a
          // later one.
          TTdmE14* cf = z->LstE14.Find(r->COO);
          TTdmE19* cnf = z->LstE19.Find(r->COO);
          if (cf) {
            cf->LstE21.Add(std::move(r));
            break;
          }
          if (cnf) {
            cnf->Lst21.Add(std::move(r));
            break;
          }
        }
        break;
      }
      default: break;
    }
  }
}

// Emptying LstE12 also destroys the coupons, vouchers, items, payments and totals below it, since
// the lists own their records; pointers taken from them earlier are no longer valid. The file is
// read only in the constructor, so the object stays empty unless filled by hand.
void TTDM::Clear() {
  E01.Clear();
  E02.Clear();
  E11.Clear();
  E22.Clear();
  LstE03.Clear();
  LstE04.Clear();
  LstE05.Clear();
  LstE06.Clear();
  LstE07.Clear();
  LstE08.Clear();
  LstE09.Clear();
  LstE10.Clear();
  LstE12.Clear();
  LstE16.Clear();
}

// The first reduction in file order, not the smallest date; without reductions the date is null.
// getDataFinal takes the last one in the same way.
QDate TTDM::GetDataInicial() const { return LstE12.Count() ? LstE12.GetObject(0)->DataMovimento : QDate(); }
QDate TTDM::getDataFinal() const { return LstE12.Count() ? LstE12.GetObject(LstE12.Count() - 1)->DataMovimento : QDate(); }
