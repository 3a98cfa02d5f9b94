/*
 * Runs card and cheque payments through the CliSiTef library, loaded at run time. Inicializar
 * loads and configures it; then each operation goes through ProcessarOperacao, which starts a
 * function and, while the library answers 10000, lets ContinuarFuncao exchange commands and
 * answers with it. The values received are kept as numbered records in the response, and
 * ConteudoToProperty turns them into properties. An approved payment joins the owner's pending
 * list, and FinalizarTransacao later confirms or undoes it. The answers prepared in fRespostas and
 * the reprint and cancellation flags are shared between these steps.
 */
#include "tef/VOZaTEFDCliSiTef.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/uCustomField.h"
#include "tef/uEsperaTEF.h"
#include "tef/VOZaTEFD.h"
#include "tef/uTEF.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstring>
#include <memory>

namespace {

using TConfigura = int (*)(const char*, const char*, const char*, short, const char*);
using TInicia = int (*)(int, const char*, const char*, const char*, const char*, const char*, const char*);
using TContinua = int (*)(short*, int*, short*, short*, char*, int, int);
using TFinaliza = void (*)(short, const char*, const char*, const char*, const char*);
using TMensagemPinPad = int (*)(const char*);
using TQtdPendentes = int (*)(const char*, const char*);
using TValidaCodigoBarras = int (*)(const char*, short*);
using TEnviaRecebe = int (*)(short, short, short, const char*, short, char*, short, short*, short, const char*,
                             const char*, const char*, const char*, short);
using TPresencaPinPad = int (*)();

// Fields whose values never reach a log in the clear: the masked field and the card data.
bool CampoSigiloso(int campo) { return campo == 500 || campo == 1002 || campo == 1003 || campo == 1190; }
// Keeps the length, so a log still shows how many characters were exchanged.
QString Mascarado(const QString& s) { return QString(s.size(), QLatin1Char('*')); }

// Undoes the escaping done by GravaInformacao. Both work on the ANSI bytes and must stay a
// matching pair.
QString Desescapar(const QString& s) { return AnsiParaTexto(DesescaparBinario(TextoParaAnsi(s))); }

QString TextoMonetario(Currency v) { return FormatarValorBR(v.ToDouble()); }

// Rounds half to even when the floating value becomes a Currency.
Currency Valor(const DIVOvUroravurur& i) { return Currency::FromDoubleHalfEven(i.AsFloat()); }

}  // namespace

// The entry points of the library and the exchange area. Inicializar fills a new one completely
// before it is put in fLib, so a pointer found there is ready to call.
struct TVOZaTEFDCliSiTef::Biblioteca {
  TConfigura Configura = nullptr;
  TInicia Inicia = nullptr;
  TContinua Continua = nullptr;
  TFinaliza Finaliza = nullptr;
  TMensagemPinPad MensagemPinPad = nullptr;
  TQtdPendentes QtdPendentes = nullptr;
  TValidaCodigoBarras ValidaCodigoBarras = nullptr;
  TEnviaRecebe EnviaRecebe = nullptr;
  TPresencaPinPad PresencaPinPad = nullptr;
  // The exchange area of the dialogue, reused by every step.
  QByteArray Buffer = QByteArray(CLISITEF_BUFFER, '\0');
};

// ---- Response ----

void TVOZaTEFDRespCliSiTef::GravaInformacao(int Identificacao, const QString& Informacao) {
  // Escaped here and unescaped in ConteudoToProperty. Code that reads a record directly gets the
  // escaped form.
  const QString valor = AnsiParaTexto(EscaparBinario(TextoParaAnsi(Informacao)));
  int seq = 0;
  // These fields can come several times in one transaction. Any other field is stored under
  // sequence 0, where a new value replaces the old one.
  const bool repete = Identificacao == 141 || Identificacao == 142 || (Identificacao >= 600 && Identificacao <= 607) ||
                      (Identificacao >= 611 && Identificacao <= 624);
  if (repete) {
    // Takes the first number without a value, counting from 1: two writes of field 600 become
    // 600-001 and 600-002.
    seq = 1;
    while (!LeInformacao(Identificacao, seq).AsString().trimmed().isEmpty()) ++seq;
  }
  Conteudo().GravaInformacao(Identificacao, seq, valor);
}

// Rebuilds the properties from the records. The total starts at zero because several records add
// to it or take from it, so a second call gives the same total and not a double one.
void TVOZaTEFDRespCliSiTef::ConteudoToProperty() {
  ValorTotal = Currency();
  ImagemComprovante1aVia.clear();
  ImagemComprovante2aVia.clear();
  Debito = Credito = Digitado = false;
  // The three values are collected during the loop and handed over together after it. Without
  // their records they stay empty, false and 0.
  QString indice;
  bool cnf = false;
  int ordem = 0;
  for (int i = 0; i < Conteudo().Count(); ++i) {
    TVOZaTEFDLinha& linha = Conteudo().GetLinha(i);
    const int id = linha.Identificacao();
    const int seq = linha.Sequencia();
    DIVOvUroravurur info;
    info.SetAsString(Desescapar(linha.Informacao().AsString()));
    const QString v = info.AsString();
    switch (id) {
      // Compares with the exact text "True", which ContinuarFuncao stores for this field whatever
      // the library sent.
      case 29: Digitado = v == QLatin1String("True"); break;
      case 100: {
        ModalidadePagto = v;
        // The first pair of digits tells debit from credit and the second pair the form of
        // payment: "020300" splits into "02", credit, and "03", instalments with parcADM.
        const QString a = v.left(2), b = v.mid(2, 2);
        if (a == QLatin1String("01")) Debito = true;
        if (a == QLatin1String("02")) Credito = true;
        if (b == QLatin1String("00"))
          TipoOperacao = opAvista;
        else if (b == QLatin1String("01"))
          TipoOperacao = opPreDatado;
        else if (b == QLatin1String("02") || b == QLatin1String("03"))
          TipoOperacao = opParcelado;
        else
          TipoOperacao = opOutras;
        // Both values were already mapped to opParcelado; here they differ in who finances the
        // instalments.
        if (b == QLatin1String("02")) ParceladoPor = parcLoja;
        if (b == QLatin1String("03")) ParceladoPor = parcADM;
        break;
      }
      case 101: ModalidadeExtenso = v; break;
      case 102: ModalidadePagtoDescrita = v; break;
      case 105:
        DataHoraTransacaoComprovante = info.AsTimeStamp();
        // One timestamp serves the receipt, the host and the local time. The host time is also the
        // base for missing due dates further down.
        DataHoraTransacaoHost = DataHoraTransacaoLocal = DataHoraTransacaoComprovante;
        break;
      case 120: Autenticacao = v; break;
      case 121: ImagemComprovante1aVia = LinhasDeTexto(v); break;
      case 122: ImagemComprovante2aVia = LinhasDeTexto(v); break;
      case 123: TipoTransacao = info.AsInteger(); break;
      case 130:
        Saque = Valor(info);
        // A withdrawal is charged on top of the sale: 100.00 with 20.00 withdrawn gives a total of
        // 120.00.
        ValorTotal += Saque;
        break;
      case 131: Instituicao = v; break;
      case 132: CodigoBandeiraPadrao = v; break;
      case 134: NSU = v; break;
      case 135: CodigoAutorizacaoTransacao = v; break;
      case 136: BIN = v; break;
      case 139: ValorEntradaCDC = Valor(info); break;
      // Only the record with sequence 0 is the entry date. The numbered ones are due dates, read
      // with the instalments below.
      case 140: if (seq == 0) DataEntradaCDC = info.AsDate(); break;
      case 156: Rede = v; break;
      case 501: TipoPessoa = info.AsInteger() != 0 ? QLatin1Char('F') : QLatin1Char('J'); break;
      case 502: DocumentoPessoa = v; break;
      case 504: TaxaServico = Valor(info); break;
      case 505:
      // Two fields can give the number of instalments; if both are present, the one read later
      // wins.
      case 511: QtdParcelas = info.AsInteger(); break;
      case 506: DataPreDatado = info.AsDate(); break;
      case 515: DataHoraTransacaoCancelada = info.AsDate(); break;
      case 516: NSUTransacaoCancelada = v; break;
      case 527: DataVencimento = info.AsDate(); break;
      case 589: CodigoOperadoraCelular = v; break;
      case 590: NomeOperadoraCelular = v; break;
      case 591: ValorRecargaCelular = Valor(info); break;
      case 592: NumeroRecargaCelular = v; break;
      case 607: {
        // The value of this record is the number under which the other fields of the same bill are
        // stored: with 2, the details come from 600-002, 601-002 and so on.
        const int n = info.AsInteger();
        // Bill 1 starts the list afresh, so running the method again does not repeat the bills.
        if (n == 1) CorrespBancarios.Itens.clear();
        TVOZaTEFDRespCB cb;
        auto ler = [&](int campo) {
          DIVOvUroravurur x;
          // Read directly from the contents, so each value has to be unescaped here as well.
          x.SetAsString(Desescapar(LeInformacao(campo, n).AsString()));
          return x;
        };
        cb.DataVencimento = ler(600).AsDate();
        cb.ValorPago = ler(601).AsFloat();
        cb.ValorOriginal = ler(602).AsFloat();
        cb.Acrescimo = ler(603).AsFloat();
        cb.Desconto = ler(604).AsFloat();
        cb.DataPagamento = ler(605).AsDate();
        cb.NSUTransacaoCB = ler(611).AsString().trimmed();
        cb.TipoDocumento = ler(612).AsInteger();
        cb.NSUCancelamento = ler(623).AsString().trimmed();
        cb.Documento = ler(624).AsString().trimmed();
        CorrespBancarios.Itens.push_back(cb);
        break;
      }
      case 609: CorrespBancarios.TotalTitulos = info.AsFloat(); break;
      case 610: CorrespBancarios.TotalTitulosNaoPago = info.AsFloat(); break;
      case 613:
        CMC7 = v;
        // The cheque number is cut out of the CMC7 line: six characters starting at the 21st.
        Cheque = v.mid(20, 6);
        break;
      case 626: Banco = v; break;
      case 627: Agencia = v; break;
      case 628: AgenciaDC = v; break;
      case 629: Conta = v; break;
      case 630: ContaDC = v; break;
      case 899:
        // Records under 899 are the program's own, not the library's. IniciarFuncao writes 100 to
        // 103; the setters of the response keep the lower ones.
        switch (seq) {
          case 1: cnf = v.toUpper() == QLatin1String("S"); break;
          case 2: indice = v; break;
          case 3: ordem = info.AsInteger(); break;
          case 100: Header = v; break;
          case 101: ID = info.AsInteger(); break;
          case 102: DocumentoVinculado = v; break;
          // The amount is stored in cents without a separator, so "10000" adds 100.00.
          case 103: ValorTotal += Valor(info); break;
          case 500: IdPagamento = info.AsInteger(); break;
          case 501: IdRespostaFiscal = info.AsInteger(); break;
          default: break;
        }
        break;
      case 950: NFCeSAT.CNPJCredenciadora = v; break;
      case 951: NFCeSAT.Bandeira = v; break;
      case 952: NFCeSAT.Autorizacao = v; break;
      case 953: NFCeSAT.CodCredenciadora = v; break;
      case 1002: NFCeSAT.DataExpiracao = v; break;
      case 1003: NFCeSAT.DonoCartao = v; break;
      case 1190: NFCeSAT.UltimosQuatroDigitos = v; break;
      case 4029:
        Desconto = Valor(info);
        // The discount reduces the total, so the instalments below are worked out on the amount
        // really charged.
        ValorTotal -= Desconto;
        break;
      default: break;
    }
  }
  DefinirCampos899(indice, cnf, ordem);
  // The longer of the two receipts counts. With 0 here, ProcessarResposta prints nothing.
  QtdLinhasComprovante = std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size());
  // Instalments.
  Parcelas.clear();
  if (QtdParcelas > 0) {
    // The standard share, rounded to cents: 100.00 in 3 gives 33.33. It is used only where the
    // library gave no value.
    const Currency parcela = CampoUtil::ArredondarCurrency(ValorTotal / double(QtdParcelas), 2);
    Currency dado;
    for (int n = 1; n <= QtdParcelas; ++n) {
      TVOZaTEFDRespParcela p;
      p.Vencimento = LeInformacao(140, n).AsDate();
      // The first due date is taken as it is; later ones are moved forward by the days in field
      // 508 of the same number.
      if (n > 1 && p.Vencimento.isValid()) p.Vencimento = p.Vencimento.addDays(LeInformacao(508, n).AsInteger());
      // The first value has a field of its own, 524, and the following ones are numbered under
      // 525.
      p.Valor = Valor(n == 1 ? LeInformacao(524, 1) : LeInformacao(525, n));
      p.NSUParcela = NSU;
      if (!p.Vencimento.isValid() && DataHoraTransacaoHost.isValid())
        p.Vencimento = DataHoraTransacaoHost.addDays(30 * n);
      // The last instalment takes what is left, so the sum matches the total: 100.00 - 66.66 =
      // 33.34.
      if (p.Valor <= Currency()) p.Valor = n == QtdParcelas ? ValorTotal - dado : parcela;
      // Values given by the library are counted too, otherwise the remainder for the last
      // instalment would be wrong.
      dado += p.Valor;
      Parcelas.push_back(p);
    }
  }
}

// ---- Back end ----

TVOZaTEFDCliSiTef::TVOZaTEFDCliSiTef(TVOZaTEFD* AOwner) : TVOZaTEFDClass(AOwner) {
  SetNome(QStringLiteral("CliSiTef"));
  // RespCliSiTef casts Resp() without a check, so the response held by this back end has to be of
  // this type from the start.
  TrocarResposta(std::make_unique<TVOZaTEFDRespCliSiTef>());
  SetTipo(gpCliSiTef);
}

TVOZaTEFDCliSiTef::~TVOZaTEFDCliSiTef() = default;

// The cast relies on the response installed by the constructor.
TVOZaTEFDRespCliSiTef& TVOZaTEFDCliSiTef::RespCliSiTef() { return static_cast<TVOZaTEFDRespCliSiTef&>(Resp()); }

std::unique_ptr<TVOZaTEFDResp> TVOZaTEFDCliSiTef::CriarResposta(TVOZaTEFDTipo ATipo) const {
  return TVOZaTEFDClass::CriarResposta(ATipo);
}

// Without a document number the time of day stands in, for example "143005". Two calls can
// therefore differ, so IniciarFuncao asks once and keeps the result in the request.
QString TVOZaTEFDCliSiTef::DocumentoFiscal() const {
  if (!fDocumentoFiscal.isEmpty()) return fDocumentoFiscal;
  return AgoraTEF().toString(QStringLiteral("hhmmss"));
}

QDateTime TVOZaTEFDCliSiTef::DataHoraFiscal() const { return fDataHoraFiscal.isValid() ? fDataHoraFiscal : AgoraTEF(); }

QString TVOZaTEFDCliSiTef::ArquivoBiblioteca() const {
  // An empty PathDLL means the program's own folder, never the search path.
  const QString pasta = PathDLL.trimmed().isEmpty() ? PastaAplicacao() : PathDLL.trimmed();
  // The path is made absolute; a relative PathDLL counts from the current directory of the
  // process.
  return QDir(QDir(pasta).absolutePath()).filePath(QString::fromLatin1(CLISITEF_LIB));
}

// One pointer stands for the whole set, because fLib is assigned only after every function was
// found.
bool TVOZaTEFDCliSiTef::Carregada() const { return fLib && fLib->Continua; }

// Called before each direct use of fLib outside the dialogue. The missing library is reported
// first, before ExigirTEFLivre has its say.
void TVOZaTEFDCliSiTef::VerificarCarregada() const {
  if (!Carregada()) throw EVOZaTEFDErro(QStringLiteral("CliSiTEF não inicializado"));
  ExigirTEFLivre();
}

// UsaUTF8 must match the encoding the library works with, as DaBiblioteca reads its replies by the
// same switch.
QByteArray TVOZaTEFDCliSiTef::ParaBiblioteca(const QString& Texto) const {
  return UsaUTF8 ? Texto.toUtf8() : TextoParaAnsi(Texto);
}

QString TVOZaTEFDCliSiTef::DaBiblioteca(const QByteArray& Bytes) const {
  return UsaUTF8 ? QString::fromUtf8(Bytes) : AnsiParaTexto(Bytes);
}

// The special handling of discounts needs a software house name and a subtotal event, and is off
// when payments are registered automatically. It affects both the setup parameters and the
// restrictions sent with a payment.
bool TVOZaTEFDCliSiTef::TratamentoDescontoAtivo() const {
  return !Owner().Identificacao().SoftwareHouse().isEmpty() && Owner().OnComandaECFSubtotaliza &&
         !Owner().AutoEfetuarPagamento();
}

// Does nothing if already initialised. The flag is set as the very last step, so any exception on
// the way leaves the back end not initialised and the call can be repeated.
void TVOZaTEFDCliSiTef::Inicializar() {
  if (Inicializado()) return;
  // ContinuarFuncao calls both events without testing them, so they are required here, before a
  // transaction can depend on them.
  if (!OnExibeMenu) throw EVOZaTEFDErro(QStringLiteral("Evento \"OnExibeMenu\" não programado"));
  if (!OnObtemCampo) throw EVOZaTEFDErro(QStringLiteral("Evento \"OnObtemCampo\" não programado"));
  const QString arquivo = ArquivoBiblioteca();
  // Filled in a local object: if a function is missing, the exception discards it and fLib is left
  // as it was.
  auto lib = std::make_unique<Biblioteca>();
  // The type of each function comes from the member passed in, so a member's declared signature
  // has to match the library exactly.
  auto carregar = [&](const char* nome, auto*& ponteiro) {
    QString erro;
    if (!CarregarFuncaoDLL(arquivo, QString::fromLatin1(nome), ponteiro, &erro))
      throw EVOZaTEFDErro(QStringLiteral("Erro ao carregar a função:") + QString::fromLatin1(nome) +
                          QStringLiteral(" de: ") + QString::fromLatin1(CLISITEF_LIB) + QLatin1Char('\r') + erro);
  };
  carregar("ConfiguraIntSiTefInterativoEx", lib->Configura);
  carregar("IniciaFuncaoSiTefInterativo", lib->Inicia);
  carregar("ContinuaFuncaoSiTefInterativo", lib->Continua);
  carregar("FinalizaFuncaoSiTefInterativo", lib->Finaliza);
  carregar("EscreveMensagemPermanentePinPad", lib->MensagemPinPad);
  carregar("ObtemQuantidadeTransacoesPendentes", lib->QtdPendentes);
  carregar("ValidaCampoCodigoEmBarras", lib->ValidaCodigoBarras);
  carregar("EnviaRecebeSiTefDireto", lib->EnviaRecebe);
  carregar("VerificaPresencaPinPad", lib->PresencaPinPad);
  fLib = std::move(lib);

  // Finds an entry of the form "name=value" by the text before the equals sign, ignoring case and
  // outer blanks. Returns -1 if there is none.
  auto acharParametro = [this](const QString& nome) {
    for (int i = 0; i < ParametrosAdicionais.size(); ++i)
      if (ParametrosAdicionais.at(i).section(QLatin1Char('='), 0, 0).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  };
  // A port set in the property wins over one in the list. The entry is replaced rather than added,
  // so a second initialisation does not leave two.
  if (PortaPinPad > 0) {
    const QString linha = QStringLiteral("PortaPinPad=") + QString::number(PortaPinPad);
    const int i = acharParametro(QStringLiteral("PortaPinPad"));
    if (i >= 0)
      ParametrosAdicionais[i] = linha;
    else
      ParametrosAdicionais << linha;
  }
  // An entry supplied by the caller is respected. Otherwise the software house name is cut or
  // padded to exactly eight characters before the "10": "ABCDEFGHIJ" gives "ABCDEFGH10".
  if (acharParametro(QStringLiteral("VersaoAutomacaoCielo")) < 0 && TratamentoDescontoAtivo())
    ParametrosAdicionais << QStringLiteral("VersaoAutomacaoCielo=") +
                                Owner().Identificacao().SoftwareHouse().leftJustified(8, QLatin1Char(' '), true) +
                                QStringLiteral("10");
  QStringList partes;
  // Trimming leaves the padding inside the entry above alone, since digits follow it. Two entries
  // A=1 and B=2 end up as "[A=1;B=2]".
  for (const QString& l : ParametrosAdicionais) partes << l.trimmed();
  QString parametros = QLatin1Char('[') + partes.join(QLatin1Char(';')) + QLatin1Char(']');
  // This block is sent only when both numbers are known; one alone is ignored.
  if (!CNPJEstabelecimento.isEmpty() && !CNPJSoftwareHouse.isEmpty())
    parametros += QStringLiteral("[ParmsClient=1=") + CNPJEstabelecimento + QStringLiteral(";2=") + CNPJSoftwareHouse +
                  QLatin1Char(']');
  GravaLog(QStringLiteral("*** ConfiguraIntSiTefInterativoEx. EnderecoIP: ") + EnderecoIP + QStringLiteral(" CodigoLoja: ") +
           CodigoLoja + QStringLiteral(" NumeroTerminal: ") + NumeroTerminal + QStringLiteral(" ParametrosAdicionais: ") +
           parametros);
  // The converted texts are temporaries. They live until the call returns, which is why they are
  // created inside the argument list.
  const int ret = fLib->Configura(ParaBiblioteca(EnderecoIP).constData(), ParaBiblioteca(CodigoLoja).constData(),
                                  ParaBiblioteca(NumeroTerminal).constData(), 0, ParaBiblioteca(parametros).constData());
  QString erro;
  switch (ret) {
    case 0: break;
    case 1: erro = QStringLiteral("Endereço IP inválido ou não resolvido"); break;
    case 2: erro = QStringLiteral("Código da loja inválido"); break;
    case 3: erro = QStringLiteral("Código de terminal inválido"); break;
    case 6: erro = QStringLiteral("Erro na inicialização do TCP/IP"); break;
    case 7: erro = QStringLiteral("Falta de memória"); break;
    case 8: erro = QStringLiteral("Não encontrou a CliSiTef ou ela está com problemas"); break;
    case 10:
      erro = QStringLiteral(
          "Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita) \r\n"
          "ou o PinPad não está devidamente configurado no arquivo CliSiTef.ini \r\n"
          "ou parâmetros IdLoja e IdTerminal inválidos");
      break;
    case 11: erro = QStringLiteral("Dados inválidos passados pela automação."); break;
    case 12:
      erro = QStringLiteral("Modo seguro não ativo (possível falta de configuração no servidor SiTef do arquivo .cha).");
      break;
    case 13:
      erro = QStringLiteral("Caminho da DLL inválido (o caminho completo das bibliotecas está muito grande).");
      break;
    default: break;
  }
  if (!erro.isEmpty()) throw EVOZaTEFDErro(erro);
  GravaLog(Name() + QStringLiteral(" Inicializado CliSiTEF"));
  // Runs with the library configured, but before the flag is set.
  VerificarTransacoesPendentesClass(true);
  fInicializado = true;
}

void TVOZaTEFDCliSiTef::DesInicializar() {
  // A call given up may still be inside the library: it stays loaded (and
  // its entry points with it) until the program ends.
  if (ChamadaTEFAbandonadaEmCurso()) {
    GravaLog(Name() + QStringLiteral(" DesInicializar: a biblioteca fica carregada, uma chamada abandonada continua."));
    (void)fLib.release();
  } else {
    // With no call in progress the library can be unloaded and its pointers dropped with it.
    DescarregarDLL(ArquivoBiblioteca());
    fLib.reset();
  }
  // Reached on both paths, and in both fLib is empty by now, so Carregada answers false.
  TVOZaTEFDClass::DesInicializar();
}

void TVOZaTEFDCliSiTef::AtivarGP() { throw EVOZaTEFDErro(QStringLiteral("CliSiTef não pode ser ativado localmente")); }

// The flag is raised by IniciarFuncao and ContinuarFuncao and lowered by FinalizarTransacao.
void TVOZaTEFDCliSiTef::ExigirRequisicao() {
  if (!fRequisicaoIniciada) throw EVOZaTEFDErro(QStringLiteral("Nenhuma Requisição Iniciada"));
}

// Keeps a single backup: the previous file goes before the new one is written. If it cannot be
// deleted the method throws, and no second copy is made.
QString TVOZaTEFDCliSiTef::CopiarResposta() {
  if (!fArqBackUp.isEmpty() && QFile::exists(fArqBackUp) && !QFile::remove(fArqBackUp))
    throw EVOZaTEFDArquivo(QStringLiteral("Não foi possivel apagar o arquivo \"") + fArqBackUp +
                           QStringLiteral("\" de backup!"));
  fArqBackUp = TVOZaTEFDClass::CopiarResposta();
  return fArqBackUp;
}

// Prepares the request, starts the function in the library and opens a new response. The result is
// the library's own code: 10000 asks for the dialogue in ContinuarFuncao, anything else ends the
// operation there.
int TVOZaTEFDCliSiTef::IniciarFuncao(int Funcao, const QString& Operacao, Currency Valor, const QString& Documento,
                                     const QString& ListaRestricoes) {
  VerificarCarregada();
  QString documento = Documento.isEmpty() ? DocumentoFiscal() : Documento;
  Req().Clear();
  Req().SetHeader(Operacao);
  Req().SetDocumentoVinculado(documento);
  Req().SetValorTotal(Valor);
  if (AguardandoResposta) throw EVOZaTEFDErro(QStringLiteral("Requisição anterior não concluida"));
  QString restricoes = ListaRestricoes;
  // Added for card and cheque payments only, and not twice if the caller already put it in the
  // restrictions.
  if ((Operacao == QLatin1String("CRT") || Operacao == QLatin1String("CHQ")) &&
      !restricoes.contains(QStringLiteral("{TipoTratamento=4}")) && TratamentoDescontoAtivo())
    restricoes += QStringLiteral("{TipoTratamento=4}");
  fRequisicaoIniciada = true;
  const QDateTime dh = DataHoraFiscal();
  const QString data = dh.toString(QStringLiteral("yyyyMMdd"));
  const QString hora = dh.toString(QStringLiteral("hhmmss"));
  const QString valor = TextoMonetario(Valor);
  // The list prevents a document from being finalised twice within one operation. A new operation
  // starts with none.
  fDocumentosProcessados.clear();
  GravaLog(QStringLiteral("*** IniciaFuncaoSiTefInterativo. Modalidade: ") + QString::number(Funcao) +
           QStringLiteral(" Valor: ") + valor + QStringLiteral(" Documento: ") + documento + QStringLiteral(" Data: ") +
           data + QStringLiteral(" Hora: ") + hora + QStringLiteral(" Operador: ") + Operador +
           QStringLiteral(" Restricoes: ") + restricoes);
  const int ret = fLib->Inicia(Funcao, ParaBiblioteca(valor).constData(), ParaBiblioteca(documento).constData(),
                               data.toLatin1().constData(), hora.toLatin1().constData(),
                               ParaBiblioteca(Operador).constData(), ParaBiblioteca(restricoes).constData());
  // The old response is dropped whatever the library answered, so data from an earlier transaction
  // cannot mix with this one.
  Resp().Clear();
  const int seq = ProximaSequencia();
  if (documento.isEmpty()) documento = QString::number(seq);
  // These records let ConteudoToProperty restore the operation, number, document and amount from
  // the contents alone, also after reading them from a file.
  Resp().Conteudo().GravaInformacao(899, 100, Operacao);
  Resp().Conteudo().GravaInformacao(899, 101, QString::number(seq));
  Resp().Conteudo().GravaInformacao(899, 102, documento);
  // Raw holds four decimal places, so dividing by 100 leaves cents: 50.01 is 500100 raw and is
  // stored as "5001".
  Resp().Conteudo().GravaInformacao(899, 103, QString::number(Valor.Raw() / 100));
  Resp().TipoGP = gpCliSiTef;
  return ret;
}

// Makes one call to the library while the operator may give up waiting. If the call ends, its
// results are copied to the caller's variables; if it is given up, an exception leaves and the
// variables stay untouched.
int TVOZaTEFDCliSiTef::ContinuarNaEspera(short& comando, int& tipoCampo, short& tamMin, short& tamMax,
                                         QByteArray& buffer, int continua) {
  // The call and its buffers on their own: given up, the call goes on with
  // them after this returns.
  struct TChamada {
    short comando = 0, tamMin = 0, tamMax = 0;
    int tipoCampo = 0;
    QByteArray buffer;
    // Starts as "still going on", the value the clean-up below tests before it tries to stop the
    // transaction.
    int resultado = 10000;
  };
  // Shared between the functions below, so it lives as long as one of them still needs it, even
  // after the caller has left.
  auto c = std::make_shared<TChamada>();
  c->comando = comando;
  c->tipoCampo = tipoCampo;
  c->tamMin = tamMin;
  c->tamMax = tamMax;
  c->buffer = buffer;
  // QByteArray shares its data between copies. The call needs storage of its own, separate from
  // the area in fLib.
  c->buffer.detach();
  // Copied out because the functions below must not reach into this object, which may have changed
  // or gone by the time an abandoned call ends.
  const TContinua continuar = fLib->Continua;
  const TFinaliza finalizar = fLib->Finaliza;
  const QByteArray documento = ParaBiblioteca(Req().DocumentoVinculado());
  const Currency valor = Req().ValorTotal();
  const bool fim = ChamarBibliotecaTEF(
      QStringLiteral("Aguardando a resposta do TEF (SiTef)..."),
      [c, continuar, continua] {
        c->resultado = continuar(&c->comando, &c->tipoCampo, &c->tamMin, &c->tamMax, c->buffer.data(),
                                 CLISITEF_BUFFER, continua);
      },
      [c, continuar, finalizar, documento] {
        // Given up: the transaction is stopped, and what the library approved
        // meanwhile is undone.
        for (int i = 0; c->resultado == 10000 && i < 1000; ++i)
          c->resultado = continuar(&c->comando, &c->tipoCampo, &c->tamMin, &c->tamMax, c->buffer.data(),
                                   CLISITEF_BUFFER, -1);
        // The loop above sends -1 until the answer is no longer 10000, at most 1000 times. A 0
        // after that means the card was approved all the same, so it is finalised with 0, not
        // confirmed.
        if (c->resultado == 0) {
          const QDateTime agora = QDateTime::currentDateTime();
          finalizar(0, documento.constData(), agora.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(),
                    agora.toString(QStringLiteral("hhmmss")).toLatin1().constData(), "");
        }
      },
      [c, valor] {
        const QString texto =
            c->resultado == 0
                ? QStringLiteral("O TEF aprovou depois da desistência o pagamento com cartão de R$ %1: ele foi "
                                 "desfeito, nada foi cobrado no cartão.")
                      .arg(valor.ToString(2))
                : QStringLiteral("O TEF respondeu depois da desistência: o pagamento com cartão de R$ %1 não foi "
                                 "aprovado, nada foi cobrado no cartão.")
                      .arg(valor.ToString(2));
        // The outcome is logged before it is shown, so it is on record even while the message
        // waits for the operator.
        GravarLogErro(QStringLiteral("TEF: ") + texto);
        Mensagem(texto, QStringLiteral("TEF"), MB::OK | MB::ICONINFORMATION);
      });
  if (!fim) {
    GravaLog(QStringLiteral("ContinuaFuncaoSiTefInterativo abandonada: o TEF não respondeu."));
    // Leaves through the handler in ContinuarFuncao, which releases the keyboard and the waiting
    // flag.
    throw ETEFAbandonado(QStringLiteral("O TEF não respondeu e o pagamento com cartão de R$ %1 foi abandonado: ele "
                                        "não vale para esta venda. Se o TEF aprovar o cartão depois, ele é desfeito "
                                        "e você é avisado.")
                             .arg(valor.ToString(2)));
  }
  // The command, field and limits go back in with the next step, so they are kept together with
  // the text.
  comando = c->comando;
  tipoCampo = c->tipoCampo;
  tamMin = c->tamMin;
  tamMax = c->tamMax;
  buffer = c->buffer;
  return c->resultado;
}

// Holds the dialogue with the library until it answers something other than 10000, and returns
// that final code. Each round sends the previous answer, receives a command, and carries it out by
// storing a value, showing a message or asking the operator.
int TVOZaTEFDCliSiTef::ContinuarFuncao() {
  fRequisicaoIniciada = true;
  // Both flags describe the transaction now running and are read later by FinalizarTransacao; left
  // over from the last one, they would change how this one is finished.
  fReimpressao = fCancelamento = false;
  fArqBackUp.clear();
  QString resposta;
  // While this is set, IniciarFuncao refuses a new request, so every way out has to lower it.
  AguardandoResposta = true;
  Owner().BloquearMouseTeclado(true);
  int resultado = 10000;
  short comando = 0, tamMin = 0, tamMax = 0;
  int tipoCampo = 0;
  // What the next step tells the library: 0 goes on, 1 goes back to the previous question and -1
  // stops.
  int continua = 0;
  bool interromper = false;
  QString captionMenu;
  QByteArray& buffer = fLib->Buffer;
  auto removerMensagens = [this] {
    Owner().DoExibeMsg(opmRemoverMsgOperador, QString());
    Owner().DoExibeMsg(opmRemoverMsgCliente, QString());
  };
  try {
    while (resultado == 10000) {
      // At this point tipoCampo is still the field asked for in the previous round, which is the
      // one resposta belongs to, so the masking hits the right value.
      GravaLog(QStringLiteral("ContinuaFuncaoSiTefInterativo, Chamando: Continua = ") + QString::number(continua) +
               QStringLiteral(" Buffer = ") + (CampoSigiloso(tipoCampo) ? Mascarado(resposta) : resposta));
      // An answer is cut to 20,000 bytes so the area keeps its ending zero.
      const QByteArray bytes = ParaBiblioteca(resposta).left(CLISITEF_BUFFER - 1);
      // Cleared first, because the copy brings no ending zero and a shorter answer would be
      // followed by the rest of the last message.
      buffer.fill('\0');
      std::memcpy(buffer.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
      resultado = ContinuarNaEspera(comando, tipoCampo, tamMin, tamMax, buffer, continua);
      // Going back or stopping applies to one step only.
      continua = 0;
      // The reply is read no further than the end of the area.
      buffer[CLISITEF_BUFFER - 1] = '\0';
      // The text ends at the first zero byte; the rest of the area is not part of the reply.
      const QString mensagem = DaBiblioteca(QByteArray(buffer.constData(), qstrnlen(buffer.constData(), CLISITEF_BUFFER)));
      QString msg = mensagem;
      while (!msg.isEmpty() && msg.back().isSpace()) msg.chop(1);
      resposta.clear();
      // These defaults make a command that asks nothing go on with an empty answer.
      bool digitado = true, voltar = false;
      GravaLog(QStringLiteral("ContinuaFuncaoSiTefInterativo, Retornos: STS = ") + QString::number(resultado) +
               QStringLiteral(" ProximoComando = ") + QString::number(comando) + QStringLiteral(" TipoCampo = ") +
               QString::number(tipoCampo) + QStringLiteral(" Buffer = ") +
               (CampoSigiloso(tipoCampo) && (comando == 0 || resultado != 10000) ? Mascarado(msg) : msg) +
               QStringLiteral(" Tam.Min = ") +
               QString::number(tamMin) + QStringLiteral(" Tam.Max = ") + QString::number(tamMax));
      // Only a step that goes on carries a command; the final answer does not.
      if (resultado != 10000) break;
      if (tipoCampo > 0) {
        // The equals sign is part of the search, so field 50 does not match an answer prepared as
        // "501=1". The first match is used, and input events receive it as the starting value.
        const QString chave = QString::number(tipoCampo) + QLatin1Char('=');
        for (const QString& r : fRespostas)
          if (r.startsWith(chave)) {
            resposta = r.mid(chave.size());
            break;
          }
      }
      auto texto = [&] {
        // The library marks line breaks in its messages with "@" or "/n".
        QString t = msg;
        t.replace(QLatin1Char('@'), QLatin1Char('\n'));
        t.replace(QStringLiteral("/n"), QStringLiteral("\n"));
        return t;
      };
      auto campo = [&](TVOZaTEFDCliSiTefOperacaoCampo tipo) {
        // The input is unlocked only while the operator types. If the event throws, the handler at
        // the end unlocks it.
        Owner().BloquearMouseTeclado(false);
        OnObtemCampo(msg, tamMin, tamMax, tipoCampo, tipo, resposta, digitado, voltar);
        Owner().BloquearMouseTeclado(true);
      };
      switch (comando) {
        // The library delivers a value to keep. For fields 15, 25 and 29 only their arrival
        // matters, so "True" is stored in place of the text.
        case 0:
          RespCliSiTef().GravaInformacao(
              tipoCampo, (tipoCampo == 15 || tipoCampo == 25 || tipoCampo == 29) ? QStringLiteral("True") : msg);
          // Runs after the value is stored, so the backup already contains it. A later one of
          // these fields replaces the file with a fuller one.
          if (tipoCampo == 1 || tipoCampo == 133 || tipoCampo == 952) CopiarResposta();
          // A reprint has nothing to confirm, so FinalizarTransacao returns early when this is
          // set.
          if (tipoCampo >= 56 && tipoCampo <= 58) fReimpressao = true;
          // A cancellation is always confirmed to the library, even when the caller asks to undo.
          if (tipoCampo == 110) fCancelamento = true;
          break;
        // The last argument asks for the message to be held on screen, so the next one of the same
        // kind waits; field 5005 requests it.
        case 1: Owner().DoExibeMsg(opmExibirMsgOperador, texto(), tipoCampo == 5005); break;
        case 2: Owner().DoExibeMsg(opmExibirMsgCliente, texto(), tipoCampo == 5005); break;
        case 3:
          Owner().DoExibeMsg(opmExibirMsgOperador, texto(), tipoCampo == 5005);
          Owner().DoExibeMsg(opmExibirMsgCliente, texto(), tipoCampo == 5005);
          break;
        // The title arrives before the menu and is kept until command 21 shows it or command 14
        // clears it.
        case 4: captionMenu = msg; break;
        case 11: Owner().DoExibeMsg(opmRemoverMsgOperador, QString()); break;
        case 12: Owner().DoExibeMsg(opmRemoverMsgCliente, QString()); break;
        case 13: removerMensagens(); break;
        case 14: captionMenu.clear(); break;
        case 20:
          // 6 is the value of the "Yes" button. The library expects "0" for yes and "1" for no.
          resposta = Owner().DoExibeMsg(opmYesNo, msg.isEmpty() ? QStringLiteral("CONFIRMA ?") : msg) == 6
                         ? QStringLiteral("0")
                         : QStringLiteral("1");
          if (tipoCampo == 5013 && resposta == QLatin1String("1")) interromper = false;
          break;
        case 21: {
          // The options come as "1:Credito;2:Debito;". Empty parts are dropped, so a closing
          // semicolon does not become an option.
          const QStringList opcoes = msg.split(QLatin1Char(';'), Qt::SkipEmptyParts);
          int indice = -1;
          Owner().BloquearMouseTeclado(false);
          OnExibeMenu(captionMenu, opcoes, indice, voltar);
          Owner().BloquearMouseTeclado(true);
          if (!voltar) {
            // An index outside the list means that nothing was chosen, and the step below then
            // stops the transaction.
            if (indice < 0 || indice >= opcoes.size()) {
              digitado = false;
            } else {
              const QString& op = opcoes.at(indice);
              const qsizetype p = op.indexOf(QLatin1Char(':'));
              // The answer is the code before the colon, not the position: choosing the second
              // option above sends "2". An option without a colon gives an empty answer.
              resposta = p < 0 ? QString() : op.left(p);
            }
          }
          break;
        }
        case 22: Owner().DoExibeMsg(opmOK, msg.isEmpty() ? QStringLiteral("PRESSIONE <ENTER>") : msg); break;
        case 23:
          // The library repeats this command while it waits. The event decides afresh each time
          // whether to interrupt.
          interromper = false;
          if (Owner().OnAguardaResp) Owner().OnAguardaResp(QStringLiteral("23"), 0, interromper);
          if (interromper) continua = -1;
          break;
        case 30:
          campo(tcString);
          // A typed text is also kept as a record, since the library does not necessarily send it
          // back.
          RespCliSiTef().GravaInformacao(tipoCampo, resposta);
          break;
        case 31: campo(tcCMC7); break;
        case 34:
          campo(tcDouble);
          // The typed amount is normalised before it is sent; text that is not a number becomes
          // zero.
          resposta = FormatarValorBR(TextoParaFloatDef(resposta, 0));
          break;
        case 35: campo(tcBarCode); break;
        default: break;
      }
      // Going back takes precedence over a missing answer, so an operator who returns does not
      // cancel the transaction.
      if (voltar)
        continua = 1;
      else if (!digitado || interromper)
        continua = -1;
      // The messages on screen belong to the step being left.
      if ((voltar && resultado == 10000) || !digitado) removerMensagens();
    }
  } catch (...) {
    // Without this an error in an event would leave the input locked and the next request refused.
    AguardandoResposta = false;
    Owner().BloquearMouseTeclado(false);
    throw;
  }
  GravaLog(QStringLiteral("*** ContinuaFuncaoSiTefInterativo, Finalizando: STS = ") + QString::number(resultado));
  // This backup only covers the dialogue. For an approved payment, ProcessarRespostaPagamento
  // writes a new one.
  if (!fArqBackUp.isEmpty() && QFile::exists(fArqBackUp)) QFile::remove(fArqBackUp);
  Owner().BloquearMouseTeclado(false);
  if (LogDebug) {
    for (int i = 0; i < Resp().Conteudo().Count(); ++i) {
      const TVOZaTEFDLinha& l = Resp().Conteudo().GetLinha(i);
      GravaLog(CampoSigiloso(l.Identificacao()) ? l.Chave() + QStringLiteral(" = ") + Mascarado(l.Informacao().AsString())
                                                : l.Linha());
    }
  }
  // Done for a refused transaction too, so the properties match the records whatever the result.
  Resp().ConteudoToProperty();
  AguardandoResposta = false;
  return resultado;
}

// Code -5 is deliberately silent. Other unlisted codes go by sign: -12 is reported as an internal
// error and 12 as a refusal by the authoriser.
void TVOZaTEFDCliSiTef::MostrarErroRetorno(int Codigo) {
  if (!ExibirErroRetorno) return;
  QString erro;
  switch (Codigo) {
    case -1: erro = QStringLiteral("Módulo não inicializado"); break;
    case -2: erro = QStringLiteral("Operação cancelada pelo operador"); break;
    case -3: erro = QStringLiteral("Fornecido um código de função inválido"); break;
    case -4: erro = QStringLiteral("Falta de memória para rodar a função"); break;
    case -5: break;
    case -6: erro = QStringLiteral("Operação cancelada pelo usuário"); break;
    case -40: erro = QStringLiteral("Transação negada pelo SiTef"); break;
    case -43: erro = QStringLiteral("Falha no pinpad"); break;
    case -50: erro = QStringLiteral("Transação não segura"); break;
    case -100: erro = QStringLiteral("Erro interno do módulo"); break;
    default:
      erro = Codigo < 0 ? QStringLiteral("Erros detectados internamente pela rotina (%1)").arg(Codigo)
                        : QStringLiteral("Negada pelo autorizador (%1)").arg(Codigo);
  }
  if (!erro.isEmpty()) Owner().DoExibeMsg(opmOK, erro);
}

// Only 10000 leads to the dialogue. A start that answers anything else is final: 0 is success and
// the rest is shown as an error.
bool TVOZaTEFDCliSiTef::ProcessarOperacao(int Funcao, const QString& Operacao, Currency Valor, const QString& Documento,
                                          const QString& ListaRestricoes) {
  int r = IniciarFuncao(Funcao, Operacao, Valor, Documento, ListaRestricoes);
  if (r == 10000) r = ContinuarFuncao();
  if (r != 0) MostrarErroRetorno(r);
  return r == 0;
}

// Finishes operations that are not registered as a payment of the sale. Without receipt lines
// there is nothing to print and the method ends early.
void TVOZaTEFDCliSiTef::ProcessarResposta() {
  GravaLog(Name() + QStringLiteral(" ProcessarResposta: ") + Req().Header());
  Owner().SetEstadoResp(respProcessando);
  if (Resp().QtdLinhasComprovante <= 0) return;
  TVOZaTEFDRespostasPendentes& pendentes = Owner().RespostasPendentes();
  // A copy is listed, because Resp() is cleared when the next operation starts.
  auto copia = std::make_unique<TVOZaTEFDRespCliSiTef>();
  copia->Assign(Resp());
  pendentes.Add(std::move(copia));
  try {
    ImprimirRelatorio();
    if (Owner().OnDepoisConfirmarTransacoes) Owner().OnDepoisConfirmarTransacoes(pendentes);
  } catch (...) {
    // The list is emptied on failure as well, so this response does not stay pending and count as
    // a payment.
    pendentes.Clear();
    throw;
  }
  pendentes.Clear();
}

bool TVOZaTEFDCliSiTef::ProcessarRespostaPagamento(const QString& IndiceFPG_ECF, Currency Valor) {
  // Set before the backup is written and the copy is made, so both carry the payment method.
  Resp().SetIndiceFPG_ECF(IndiceFPG_ECF);
  CopiarResposta();
  auto copia = std::make_unique<TVOZaTEFDRespCliSiTef>();
  copia->Assign(Resp());
  // The reference is taken before the pointer is moved. The object itself stays where it is, owned
  // by the pending list from then on.
  TVOZaTEFDResp& pendente = *copia;
  Owner().RespostasPendentes().Add(std::move(copia));
  Owner().PagamentoAprovado(pendente, IndiceFPG_ECF, Valor);
  return true;
}

void TVOZaTEFDCliSiTef::ATV() {
  if (ProcessarOperacao(OperacaoATV, QStringLiteral("ATV"), Currency(), QString(), QString())) ProcessarResposta();
}

bool TVOZaTEFDCliSiTef::ADM() {
  const bool ok = ProcessarOperacao(OperacaoADM, QStringLiteral("ADM"), Currency(), QString(), Restricoes);
  if (ok) ProcessarResposta();
  return ok;
}

bool TVOZaTEFDCliSiTef::CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, int) {
  // Checked before the library is involved, so an amount above the balance is refused without
  // starting a transaction. Zero skips the check.
  if (Valor != Currency()) ConferirValorPagamento(Valor);
  // "[10]" is used only when no restrictions were set; it is not added to existing ones.
  const bool ok = ProcessarOperacao(OperacaoCRT, QStringLiteral("CRT"), Valor, DocumentoVinculado,
                                    Restricoes.isEmpty() ? QStringLiteral("[10]") : Restricoes);
  if (ok) ProcessarRespostaPagamento(IndiceFPG_ECF, Valor);
  return ok;
}

bool TVOZaTEFDCliSiTef::CHQ(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado,
                            const QString& CMC7, QChar TipoPessoa, const QString& DocumentoPessoa,
                            const QDateTime& DataCheque, const QString& Banco, const QString& Agencia,
                            const QString& AgenciaDC, const QString& Conta, const QString& ContaDC,
                            const QString& Cheque, const QString& ChequeDC, const QString& Compensacao) {
  // The amount is checked only when the cheque is tied to a document.
  if (Valor != Currency() && !DocumentoVinculado.isEmpty()) ConferirValorPagamento(Valor);
  fRespostas << QStringLiteral("501=") + (TipoPessoa == QLatin1Char('J') ? QStringLiteral("1") : QStringLiteral("0"));
  // From here on the data already known is prepared as "field=value", and ContinuarFuncao looks it
  // up when the library asks for that field.
  if (!DocumentoPessoa.isEmpty()) fRespostas << QStringLiteral("502=") + SomenteNumeros(DocumentoPessoa);
  if (DataCheque.isValid()) fRespostas << QStringLiteral("506=") + DataCheque.toString(QStringLiteral("ddMMyyyy"));
  if (!CMC7.isEmpty()) {
    // The prefix tells the library how the data was obtained: "1:" for a complete CMC7 line, "0:"
    // for the separate parts.
    fRespostas << QStringLiteral("517=1:") + CMC7;
  } else {
    auto campo = [](const QString& v, int largura) { return CompletarZeros(SomenteNumeros(v.trimmed()), largura); };
    // Each part has a fixed width because there are no separators: 3 + 3 + 4 + 1 + 10 + 1 + 6 + 1
    // = 29 digits. An empty part is filled with zeros.
    fRespostas << QStringLiteral("517=0:") + campo(Compensacao, 3) + campo(Banco, 3) + campo(Agencia, 4) +
                      campo(AgenciaDC, 1) + campo(Conta, 10) + campo(ContaDC, 1) + campo(Cheque, 6) +
                      campo(ChequeDC, 1);
  }
  const bool ok = ProcessarOperacao(OperacaoCHQ, QStringLiteral("CHQ"), Valor, DocumentoVinculado,
                                    Restricoes.isEmpty() ? QStringLiteral("[15;25]") : Restricoes);
  if (ok) ProcessarRespostaPagamento(IndiceFPG_ECF, Valor);
  return ok;
}

// Ends in ProcessarResposta, so a pre-authorisation is printed but not registered as a payment.
bool TVOZaTEFDCliSiTef::PRE(Currency Valor, const QString&, int) {
  const bool ok = ProcessarOperacao(OperacaoPRE, QStringLiteral("PRE"), Valor, QString(), Restricoes);
  if (ok) ProcessarResposta();
  return ok;
}

bool TVOZaTEFDCliSiTef::CNC(const QString&, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor) {
  // The amount goes out with a point as decimal separator, for example "146=50.01".
  const QString v = Valor.ToString(2).replace(QLatin1Char(','), QLatin1Char('.'));
  fRespostas << QStringLiteral("146=") + v << QStringLiteral("147=") + v
             << QStringLiteral("515=") + DataHoraTransacao.toString(QStringLiteral("ddMMyyyy"))
             << QStringLiteral("516=") + NSU;
  // The operation itself starts with zero; the amount, date and NSU of the sale to cancel travel
  // in the prepared answers.
  const bool ok = ProcessarOperacao(OperacaoCNC, QStringLiteral("CNC"), Currency(), QString(), QString());
  if (ok) ProcessarResposta();
  return ok;
}

void TVOZaTEFDCliSiTef::CNF(const QString&, const QString&, const QString& Finalizacao,
                            const QString& DocumentoVinculado) {
  FinalizarTransacao(true, DocumentoVinculado, Finalizacao);
}

void TVOZaTEFDCliSiTef::NCN(const QString&, const QString&, const QString& Finalizacao, Currency,
                            const QString& DocumentoVinculado) {
  FinalizarTransacao(false, DocumentoVinculado, Finalizacao);
}

// Tells the library the outcome of a transaction, once per document. CNF and NCN both end here and
// differ only in Confirma.
void TVOZaTEFDCliSiTef::FinalizarTransacao(bool Confirma, const QString& DocumentoVinculado, const QString& ParamAdic) {
  // Cleared before the checks, so prepared answers do not reach the next operation even if this
  // call throws or returns early.
  fRespostas.clear();
  fRequisicaoIniciada = false;
  VerificarCarregada();
  if (fReimpressao) return;
  // The bars on both sides make it a whole match: with "1234|" in the list, document "123" is not
  // taken as done.
  if ((QLatin1Char('|') + fDocumentosProcessados).contains(QLatin1Char('|') + DocumentoVinculado + QLatin1Char('|')))
    return;
  fDocumentosProcessados += DocumentoVinculado + QLatin1Char('|');
  const QDateTime agora = AgoraTEF();
  const QDateTime comprovante = Resp().DataHoraTransacaoComprovante;
  // The library gets the time printed on the receipt, unless that is missing or three days old or
  // more; then the current time is used.
  const QDateTime dh = (comprovante.isValid() && comprovante > agora.addDays(-3)) ? comprovante : agora;
  const QString data = dh.toString(QStringLiteral("yyyyMMdd"));
  const QString hora = dh.toString(QStringLiteral("hhmmss"));
  // For a cancellation, refusing would bring the sale back, so it is confirmed in either case.
  const bool confirma = Confirma || fCancelamento;
  GravaLog(QStringLiteral("*** FinalizaTransacaoSiTefInterativo. Confirma: ") +
           (confirma ? QStringLiteral("SIM") : QStringLiteral("NAO")) + QStringLiteral(" Documento: ") +
           DocumentoVinculado + QStringLiteral(" Data: ") + data + QStringLiteral(" Hora: ") + hora);
  fLib->Finaliza(confirma ? 1 : 0, ParaBiblioteca(DocumentoVinculado).constData(), data.toLatin1().constData(),
                 hora.toLatin1().constData(), ParaBiblioteca(ParamAdic).constData());
  // Tests the caller's request, not the value sent: a cancellation that the caller wanted undone
  // still needs the message below.
  if (Confirma) return;
  if (fCancelamento) {
    Owner().DoExibeMsg(opmOK, QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n%1\r\n"
                                             "(Para Cielo utilizar os 6 últimos dígitos.)")
                                  .arg(Resp().NSU));
    return;
  }
  QChar estado;
  try {
    estado = Owner().EstadoECF();
  } catch (...) {
    // A printer that cannot be read counts as "O", so its failure does not hide the message about
    // the transaction.
    estado = QLatin1Char('O');
  }
  // Asks to keep the coupon only if the printer state suggests that one may exist.
  Owner().DoExibeMsg(opmOK, estado == QLatin1Char('O') ? QStringLiteral("Transação não efetuada.")
                                                      : QStringLiteral("Transação não efetuada.\r\nFavor reter o Cupom"));
}

int TVOZaTEFDCliSiTef::DefineMensagemPermanentePinPad(const QString& Mensagem) {
  VerificarCarregada();
  return fLib->MensagemPinPad(ParaBiblioteca(Mensagem).constData());
}

bool TVOZaTEFDCliSiTef::VerificaPresencaPinPad() {
  VerificarCarregada();
  GravaLog(QStringLiteral("VerificaPresencaPinpad"));
  // Only 1 means that a pin pad answered; error codes count as absent.
  return fLib->PresencaPinPad() == 1;
}

int TVOZaTEFDCliSiTef::ObtemQuantidadeTransacoesPendentes(const QDate& Data, const QString& CupomFiscal) {
  VerificarCarregada();
  return fLib->QtdPendentes(Data.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(),
                            ParaBiblioteca(CupomFiscal).constData());
}

int TVOZaTEFDCliSiTef::ValidaCampoCodigoEmBarras(const QString& Dados, int& Tipo) {
  VerificarCarregada();
  GravaLog(QStringLiteral("ValidaCodigoEmBarras -> Dados:") + Dados);
  // The library reads and writes a short, so Tipo goes through a local one. It carries the
  // expected type in and the recognised type out.
  short t = static_cast<short>(Tipo);
  const int r = fLib->ValidaCodigoBarras(ParaBiblioteca(Dados).constData(), &t);
  Tipo = t;
  return r;
}

// Sends one message straight to the server, outside the dialogue. DadosRx and CodigoResposta are
// filled on failure too, and the return value is the library's own code.
int TVOZaTEFDCliSiTef::EnviaRecebeSiTefDireto(int RedeDestino, int FuncaoSiTef, int OffsetCartao, const QString& DadosTx,
                                               QString& DadosRx, int& CodigoResposta, int TempoEsperaRx,
                                               const QString& CuponFiscal, bool Confirmar) {
  VerificarCarregada();
  const QDateTime dh = DataHoraFiscal();
  const QString data = dh.toString(QStringLiteral("yyyyMMdd"));
  const QString hora = dh.toString(QStringLiteral("hhmmss"));
  GravaLog(QStringLiteral("EnviaRecebeSiTefDireto -> Rede:") + QString::number(RedeDestino) + QStringLiteral(", Funcao:") +
           QString::number(FuncaoSiTef) + QStringLiteral(", OffSetCartao:") + QString::number(OffsetCartao) +
           QStringLiteral(", Dados:") + DadosTx + QStringLiteral(", TempoEspera:") + QString::number(TempoEsperaRx) +
           QStringLiteral(", Cupom:") + CuponFiscal + QStringLiteral(", ") +
           (Confirmar ? QStringLiteral("Confirmar") : QStringLiteral("NAO Confirmar")));
  const QByteArray tx = ParaBiblioteca(DadosTx);
  // A separate area, so the one used by the dialogue is not overwritten.
  QByteArray rx(CLISITEF_BUFFER, '\0');
  short codigo = 0;
  // The length sent includes the ending zero.
  const int r = fLib->EnviaRecebe(static_cast<short>(RedeDestino), static_cast<short>(FuncaoSiTef),
                                  static_cast<short>(OffsetCartao), tx.constData(), static_cast<short>(tx.size() + 1),
                                  rx.data(), static_cast<short>(CLISITEF_BUFFER), &codigo,
                                  static_cast<short>(TempoEsperaRx), ParaBiblioteca(CuponFiscal).constData(),
                                  data.toLatin1().constData(), hora.toLatin1().constData(),
                                  ParaBiblioteca(Operador).constData(), Confirmar ? 1 : 0);
  rx[CLISITEF_BUFFER - 1] = '\0';
  // A positive result limits how much is read, and a zero byte before that ends the text earlier.
  // Zero or a negative result gives an empty text.
  QString recebido = r > 0 ? DaBiblioteca(QByteArray(rx.constData(), std::min<int>(r, qstrnlen(rx.constData(), CLISITEF_BUFFER))))
                           : QString();
  while (!recebido.isEmpty() && recebido.back().isSpace()) recebido.chop(1);
  DadosRx = recebido;
  CodigoResposta = codigo;
  return r;
}
