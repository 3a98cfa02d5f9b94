#pragma once
// The table-driven engine of the bank layouts: a bank describes its records
// as rows of fields (positions, source, fill), its return records as rows of
// slices (positions, converter, setter), and its codes as tables; the engine
// builds, checks and reads them the same way for every bank.
//
// Writing: a TRegistro is built once from its rows and refuses rows that do
// not tile its length (240 or 400, or 25 for a bar-code free field) exactly,
// so a record is always as long as its layout says.  Every value is folded
// to one code-page character per character (control characters as blanks)
// before it is padded or cut, so no value can add a line or change the
// record's length in bytes; a number or an amount that does not fit its
// field, and a negative amount, are refused with a message.
// Reading: TLinhaRetorno slices a line by 1-based positions; a numeric slice
// with anything but digits and blanks is refused with "Linha n, posições
// a-b inválidas", never read as zero.

#include "boleto/VOZaBoleto.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <cstdint>
#include <functional>
#include <vector>

namespace VOZaCNAB {

class TTabelaRemessa;

// What the field sources of a record read.
struct TContexto {
  TVOZaBancoClass* Banco = nullptr;
  TVOZaBoleto* Boleto = nullptr;
  const TVOZaTitulo* Titulo = nullptr;
  int NumeroRemessa = 0;
  // The sequence number of the record being built.
  int Sequencia = 0;
  // Titles of the remittance (trailers) and the totals of the remittance.
  int QuantidadeTitulos = 0;
  const TVOZaTotaisRemessa* Totais = nullptr;
  // Values a writer prepares once for all the fields of a record.
  QStringList Valores;
};

enum class TPreenchimento {
  Zeros,     // digits zero-filled on the left, a longer value keeps its first characters
  Brancos,   // text blank-filled on the right, a longer value keeps its first characters
  Literal,   // a fixed text of exactly the field's width
  Centavos,  // money in cents, half to even, zero-filled on the left
  Data       // a date by a Qt format; no date (or one before a limit) as zeros
};

using TFonteTexto = std::function<QString(const TContexto&)>;
using TFonteValor = std::function<Currency(const TContexto&)>;
using TFonteData = std::function<QDateTime(const TContexto&)>;
using TFonteInteiro = std::function<std::int64_t(const TContexto&)>;

struct TCampo {
  int De = 0;
  int Ate = 0;
  TPreenchimento Preenchimento = TPreenchimento::Brancos;
  TFonteTexto Texto;
  TFonteValor Valor;
  TFonteData Data;
  TFonteInteiro Inteiro;  // a number field's value as a number (in place of Texto)
  QString Literal;    // the text of a literal; the Qt format of a date
  QDate ZeroAntesDe;  // dates before it are written as zeros
  int Largura() const { return Ate - De + 1; }
};

// The context of a layout's records: its bank, component and title.
TContexto Contexto(TVOZaBancoClass* Banco, const TVOZaTitulo* Titulo = nullptr);
// The text of a two-way code.
QString Se(bool Condicao, const char* Sim, const char* Nao);

// Field rows.
TCampo N(int De, int Ate, TFonteTexto Fonte);
// A number field whose source gives the number (a sequence): written as N
// writes its decimal text.
TCampo NI(int De, int Ate, TFonteInteiro Fonte);
TCampo A(int De, int Ate, TFonteTexto Fonte);
TCampo Literal(int De, int Ate, const QString& Texto);
TCampo Brancos(int De, int Ate);
TCampo Zeros(int De, int Ate);
TCampo Centavos(int De, int Ate, TFonteValor Fonte);
TCampo Data(int De, int Ate, const QString& FormatoQt, TFonteData Fonte, const QDate& ZeroAntesDe = QDate());

// Z(n): the source's text right-aligned and blank-filled on the left; a
// longer text keeps its first characters.
TCampo Z(int De, int Ate, TFonteTexto Fonte);
// R(n): the source's last n characters (a shorter text is blank-filled on
// the right).
TCampo R(int De, int Ate, TFonteTexto Fonte);
// 9(n) of a text: right-aligned and zero-filled; a longer value keeps its
// first characters.
QString Nove(const QString& Valor, int n);
// The rows of a and then those of b.
std::vector<TCampo> Juntar(std::vector<TCampo> a, std::vector<TCampo> b);
// Positions 1 to 17 of a CNAB 240 detail segment: bank number, batch
// "0001", "3", the record's sequence, the segment's letter, a blank and the
// title's movement code by the bank's table.
std::vector<TCampo> InicioSegmento(const char* Letra, const TTabelaRemessa& Movimento);

// A record written in place at the end of a text, field after field, by the
// rules of the rows of a TRegistro: each field must begin where the last one
// ended and end inside the record, a literal must be as wide as its field,
// and Fim checks that the record is whole.  Values are folded, padded, cut
// and refused as the rows do (messages name the record).  A layout whose
// details run once per title writes them through it directly, without a
// text per field.
class TMontagem {
 public:
  // With Maiusculas every text is written upper-cased one character for one
  // (MaiusculasCampoFixo), as the 400-column frame wants its records.
  TMontagem(QString& Destino, QStringView Nome, int Tamanho, bool Maiusculas = false);
  TMontagem(const TMontagem&) = delete;
  TMontagem& operator=(const TMontagem&) = delete;
  void Literal(int De, int Ate, QStringView Texto);
  void Brancos(int De, int Ate) { Preencher(Campo(De, Ate), Ate - De + 1, u' '); }
  void Zeros(int De, int Ate) { Preencher(Campo(De, Ate), Ate - De + 1, u'0'); }
  // A number's text: zero-filled on the left; zeros on its left give up
  // their place, digits never do.
  void N(int De, int Ate, QStringView Valor);
  // A number, written as N writes its decimal text.
  void NI(int De, int Ate, std::int64_t Valor);
  // Text: blank-filled on the right, a longer one cut.
  void A(int De, int Ate, QStringView Valor);
  // Money in cents, half to even; a negative value is refused.
  void Centavos(int De, int Ate, Currency Valor);
  // A date by its Qt format; no date (or one before ZeroAntesDe) as zeros.
  void Data(int De, int Ate, QStringView Formato, const QDateTime& Valor, const QDate& ZeroAntesDe = QDate());
  void Data(int De, int Ate, QStringView Formato, const QDate& Valor);
  // The record must be whole.
  void Fim() const;

 private:
  // Where the field De-Ate goes: right after the last one, inside the record.
  QChar* Campo(int De, int Ate) {
    if (De != fProxima || Ate < De || Ate > fTamanho) [[unlikely]]
      CampoForaDeLugar(De, Ate);
    fProxima = Ate + 1;
    return fDados + (De - 1);
  }
  [[noreturn]] void CampoForaDeLugar(int De, int Ate) const;
  // Quantidade copies of C from Saida on, over the bare code units (a loop
  // the compiler turns into wide stores); the position after them.
  static QChar* Preencher(QChar* Saida, qsizetype Quantidade, char16_t C) {
    if (Quantidade <= 0) return Saida;
    std::fill_n(reinterpret_cast<char16_t*>(Saida), Quantidade, C);
    return Saida + Quantidade;
  }
  QChar* Copiar(QChar* Saida, QStringView Texto) const;
  void Colocar(int De, int Ate, QStringView Valor, QChar Preenchimento, bool Esquerda);
  bool EscreverData(QChar* Saida, int Largura, const QDate& Dia, QStringView Formato);
  void EscreverComQt(QChar* Saida, int De, int Ate, QStringView Formato, const QDateTime& Valor);
  QStringView fNome;
  int fTamanho;
  int fProxima = 1;
  bool fMaiusculas;
  QChar* fDados;
};

// The digits of a text (SomenteNumeros) without a text of their own.
class TSoDigitos {
 public:
  explicit TSoDigitos(QStringView Texto);
  operator QStringView() const { return QStringView(fDigitos.data(), fDigitos.size()); }
  QStringView Vista() const { return *this; }

 private:
  QVarLengthArray<QChar, 32> fDigitos;
};

// The decimal text of a number (as QString::number writes it) without a text
// of its own.
class TNumeroTexto {
 public:
  explicit TNumeroTexto(std::int64_t Valor);
  operator QStringView() const { return QStringView(fDigitos + sizeof(fDigitos) / sizeof(char16_t) - fTamanho, fTamanho); }
  QStringView Vista() const { return *this; }

 private:
  char16_t fDigitos[24];
  qsizetype fTamanho = 0;
};

// Pieces of text joined without a text of their own.
class TJuntos {
 public:
  TJuntos(std::initializer_list<QStringView> Partes);
  operator QStringView() const { return QStringView(fTexto.data(), fTexto.size()); }

 private:
  QVarLengthArray<QChar, 128> fTexto;
};

// Positions 1 to 17 of a CNAB 240 detail segment written in place, as the
// rows of InicioSegmento write them: bank number, batch "0001", "3", the
// sequence, the segment's letter, a blank and the movement code.
void InicioSegmento(TMontagem& Registro, int Banco, int Sequencia, QChar Letra, int Movimento);

// One record layout.
class TRegistro {
 public:
  // Raises EVOZaBoletoException when the rows do not cover 1..Tamanho
  // exactly, in order, or a literal is not as wide as its field.
  TRegistro(QString Nome, int Tamanho, std::vector<TCampo> Campos);
  QString Montar(const TContexto& Contexto) const;
  int Tamanho() const { return fTamanho; }
  const QString& Nome() const { return fNome; }

 private:
  QString fNome;
  int fTamanho;
  std::vector<TCampo> fCampos;
};

// What no slip or remittance may carry, refused with a message: a negative
// value or one of 100.000.000,00 or more (the bar code holds ten digits of
// cents), and a wallet that is not a number.
// A layout that writes no wallet (VerificarCarteira false) leaves it unchecked.
void VerificarTitulo(const TVOZaTitulo& Titulo, bool VerificarCarteira = true);
// A number of the beneficiary (agency, account) whose digits, without the
// zeros on their left, do not fit Largura positions is refused, never cut.
void VerificarLargura(const QString& Nome, const QString& Valor, int Largura);

// A text without accents (RemoverAcentos) folded first to one byte per
// character, so that "ß" reads "ss" and "ﬁ" "fi", not "B" and "?".
QString SemAcentos(const QString& Texto);

// The payer's postal code as its eight digits, whatever its mask
// ("80000-000", "80.000-000", "80000000"); a code without eight digits is
// refused with a message naming the payer, never cut or filled; an empty
// code too, so that no remittance goes out without the payer's code.
QString CEPSacado(const TVOZaSacado& Sacado);
// The same check on the digits already taken from the code.
void ConferirCEP(QStringView Digitos, const TVOZaSacado& Sacado);

// Two texts are equal; a copy of the same text is known at once.
inline bool MesmoTexto(const QString& a, const QString& b) {
  return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
// Helpers of the sources.
// The value in cents, half to even.
std::int64_t EmCentavos(Currency Valor);
// Whole days from De to Ate (negative when Ate is earlier); 0 without a date.
int DiasEntre(const QDateTime& De, const QDateTime& Ate);
// A date after zero (a date is set).
inline bool DataDefinida(const QDateTime& D) { return D.isValid(); }
// The trimmed text read as a 64-bit integer; Padrao when it is not one.
std::int64_t InteiroDef(const QString& Texto, std::int64_t Padrao = 0);
// The 400-column frame: the record upper-cased one character for one
// (MaiusculasCampoFixo) and appended; its sequence is
// the number of lines already in the list plus one.
void Adicionar400(QStringList& ARemessa, QString Registro);
// The same with only the letters a to z upper-cased (accented letters stay).
void Adicionar400AZ(QStringList& ARemessa, QString Registro);
// The letters a to z of Texto in upper case, in place (accented letters stay).
void MaiusculasAZ(QString& Texto);
inline int Sequencia400(const QStringList& ARemessa) { return static_cast<int>(ARemessa.size()) + 1; }
// The 240-column frame: the position of a title in its component's list
// (from 0; Palpite, the position it is expected at, is tried first) and the
// sequence of its segment k (1-based) when each title has Segmentos segments.
int IndiceTitulo(const TVOZaTitulo& Titulo, int Palpite = -1);
inline int Sequencia240(int Indice, int Segmentos, int k) { return Indice * Segmentos + k; }
// FEBRABAN's issue and distribution code of a CNAB 240 segment P (positions
// 61-62): who issues and who distributes the slip; a slip pre-issued by the
// bank is "31" (the bank issues, the bank distributes).
QString CodigoEmissao240(TVOZaResponEmissao Responsavel);
// Records of one text, CR LF between them.
QString JuntarRegistros(const QStringList& Registros);

// The one check-digit road of the layouts: the calculator set to the weights
// and formula given, Documento computed; the calculator keeps the settings.
TVOZaCalcDigito& CalcularModulo(TVOZaCalcDigito& Modulo, const QString& Documento, int MultiplicadorInicial,
                                int MultiplicadorFinal, TVOZaCalcDigFormula Formula, int MultiplicadorAtual = 0);
// The sum of the digits of Documento each times the weight at its place in
// Pesos (a fixed weight string, from the left; Pesos as long as Documento
// at least).  A character that is not a digit raises.
int SomaPonderada(const QString& Documento, const QString& Pesos);
// The two ASBACE check digits of a digit string (Banrisul, BRB, Banestes,
// Banese): a modulus-10 digit (weights 2, 1 from the right, products over 9
// less 9), then a modulus-11 digit (weights 2 to 7) of the key with the
// first digit appended; a remainder of 1 raises the first digit (9 wraps to
// 0) and computes the second again.  A character that is not a digit
// raises.
QString DigitosASBACE(const QString& Chave);

// The FEBRABAN bar code of a title: bank number (3), "9", check digit,
// due-date factor (4), value in cents (10) and the bank's free field, built
// from the bank's 25-position row table.
QString MontarCodigoBarrasFebraban(TVOZaBancoClass& Banco, const TVOZaTitulo& Titulo, const TRegistro& CampoLivre,
                                   bool VerificarCarteira = true);

// ---- Reading ----

// The layout's size of the nosso número is given back after a return is
// read, whatever happens.
class TTamanhoGuardado {
 public:
  explicit TTamanhoGuardado(TVOZaBancoClass& b) : fBanco(b), fTamanho(b.TamanhoMaximoNossoNum()) {}
  ~TTamanhoGuardado() { fBanco.SetTamanhoMaximoNossoNum(fTamanho); }
  TTamanhoGuardado(const TTamanhoGuardado&) = delete;
  TTamanhoGuardado& operator=(const TTamanhoGuardado&) = delete;

 private:
  TVOZaBancoClass& fBanco;
  int fTamanho;
};

// The messages of a return whose beneficiary is not the component's.
QString MensagemCNPJRetorno(const QString& CNPJCPF);
QString MensagemContaRetorno(const QString& Agencia, const QString& Conta);

// The beneficiary named by a return must be the component's: a blank or
// zero CNPJ, a blank account and another agency or account (compared as
// numbers; PorCodigo compares the beneficiary code in place of the account)
// are nobody's.
void ConferirCNPJRetorno(TVOZaBancoClass& Banco, const QString& DoArquivo);
void ConferirContaRetorno(TVOZaBancoClass& Banco, const QString& Agencia, const QString& Conta, bool PorCodigo);

// A line of a return whose trailing blanks the bank or a mail program
// stripped, completed to Tamanho: its text fields read past its end as
// blanks, but a number, a value or a date past its end was cut off, and
// reading it raises EVOZaRetornoCortado.
QString CompletarLinhaAparada(const QString& Linha, int Tamanho);
TARV_DECLARE_EXCEPTION(EVOZaRetornoCortado, EVOZaBoletoException)

// One line of a return file with its 1-based number.
class TLinhaRetorno {
 public:
  TLinhaRetorno(const QString& Linha, int Numero) : fLinha(Linha), fNumero(Numero) {}
  const QString& Linha() const { return fLinha; }
  int Numero() const { return fNumero; }
  QString Texto(int De, int Ate) const;
  QString Aparado(int De, int Ate) const { return Texto(De, Ate).trimmed(); }
  // Digits (blanks around them allowed; all blanks read 0); anything else raises.
  std::int64_t Inteiro(int De, int Ate) const;
  // Cents read as Inteiro, divided by 100.
  Currency Valor(int De, int Ate) const;
  // 6 positions ddmmyy or 8 positions ddmmyyyy; zeros, blanks or an invalid
  // date give no date.
  QDateTime Data(int De, int Ate) const;
  [[noreturn]] void Invalido(int De, int Ate) const;
  // A numeric field De-Ate must be in the line as the bank wrote it.
  void ExigirCampo(int De, int Ate) const;
  // The position lies past the end of the line as the bank wrote it (a
  // stripped line completed, or a line shorter than Posicao).
  bool AlemDoFim(int Posicao) const;

 private:
  QString fLinha;
  int fNumero;
};

enum class TConversor { Texto, Aparado, Valor, Data, Numero };
// One slice of a return record and where it goes.  Setters of dates are not
// called for a slice that holds no date.
struct TCampoLeitura {
  int De = 0;
  int Ate = 0;
  TConversor Conversor = TConversor::Texto;
  std::function<void(TVOZaTitulo&, const QString&)> Texto;
  std::function<void(TVOZaTitulo&, Currency)> Valor;
  std::function<void(TVOZaTitulo&, const QDateTime&)> Data;
};
TCampoLeitura LerTexto(int De, int Ate, std::function<void(TVOZaTitulo&, const QString&)> Setter);
TCampoLeitura LerAparado(int De, int Ate, std::function<void(TVOZaTitulo&, const QString&)> Setter);
TCampoLeitura LerValor(int De, int Ate, std::function<void(TVOZaTitulo&, Currency)> Setter);
TCampoLeitura LerData(int De, int Ate, std::function<void(TVOZaTitulo&, const QDateTime&)> Setter);
// A number kept as read (the nosso número): a slice with anything but digits
// and blanks is not handed to the setter, so no other title's number is
// made of its digits and the title matches no account.
TCampoLeitura LerNumero(int De, int Ate, std::function<void(TVOZaTitulo&, const QString&)> Setter);
void LerCampos(const std::vector<TCampoLeitura>& Campos, const TLinhaRetorno& Linha, TVOZaTitulo& Titulo);
// FEBRABAN's segment U of a CNAB 240 return: interest, discount, rebate,
// IOF, received, other expenses, other credits (in cents) and the dates of
// the occurrence and of the credit.  The paid value (78-92) is the bank's
// to read or not.
const std::vector<TCampoLeitura>& SegmentoUFebraban();
// An amount that is what the payer paid, the bank's fee included: it is the
// title's ValorRecebido and its ValorPago.
TCampoLeitura LerValorPago(int De, int Ate);
// The values most CNAB 400 return details carry at the same places: IOF
// (215-227), rebate, discount, received, interest and other credits (to
// 292), in cents.  Where the layout's 254-266 is the credit net of the fee;
// Valores400FebrabanPago where it is what the payer paid.
const std::vector<TCampoLeitura>& Valores400Febraban();
const std::vector<TCampoLeitura>& Valores400FebrabanPago();

// A reason of a return: its code and its text appended to the title's lists.
void AdicionarMotivo(TVOZaTitulo& Titulo, const QString& Codigo, const QString& Descricao);

// The agency (5 positions from De) and the account (12 positions from
// De + 6) of a CNAB 240 header or segment must be the beneficiary's, compared
// as numbers; a blank or non-numeric one is nobody's.
void ConferirConta240(const TVOZaCedente& Cedente, const TLinhaRetorno& Linha, int De);

// Every detail of a return must be the beneficiary's, not only the header:
// each line EhDetalhe accepts carries an agency (AgenciaDe-AgenciaAte) and an
// account or beneficiary code (ContaDe-ContaAte) that must equal
// NossaAgencia and NossaConta as numbers (a blank or non-numeric one is
// nobody's; an AgenciaDe of 0 leaves the agency out, for a detail that
// carries none).  A detail of another is refused with its line number
// before any title of the file is read.
void ConferirContasDetalhes(const QStringList& Linhas, const std::function<bool(const TLinhaRetorno&)>& EhDetalhe,
                            int AgenciaDe, int AgenciaAte, int ContaDe, int ContaAte, const QString& NossaAgencia,
                            const QString& NossaConta);
// The same for the details that name an account (ContaDe-ContaAte neither
// blank nor zeros): a layout whose bank may leave it out of the details.
// With AgenciaInformada, a detail's agency is compared only where it names
// one: a layout whose header carries the agency.
void ConferirContasInformadas(const QStringList& Linhas, const std::function<bool(const TLinhaRetorno&)>& EhDetalhe,
                              int AgenciaDe, int AgenciaAte, int ContaDe, int ContaAte, const QString& NossaAgencia,
                              const QString& NossaConta, bool AgenciaInformada = false);
// The same for the lines whose first character is Registro (a CNAB 400 detail).
void ConferirContasDetalhes400(const QStringList& Linhas, QChar Registro, int AgenciaDe, int AgenciaAte, int ContaDe,
                               int ContaAte, const QString& NossaAgencia, const QString& NossaConta);
// The check Conferir of one detail line, its refusal named by the line's
// number.
void ConferirNaLinha(const TLinhaRetorno& Linha, const std::function<void()>& Conferir);
// The segments T of a CNAB 240 return: agency at 18-22 and account at 24-35,
// the beneficiary's agency and account.
void ConferirContasSegmentosT(const QStringList& Linhas, const TVOZaCedente& Cedente);
// The same against the file header's agency (53-57) and account with its
// digit (59-71), for a layout that checks the header its own way.
void ConferirSegmentosTComCabecalho(const QStringList& Linhas);

// Every line must be as long as the first one.
void VerificarComprimentos(const QStringList& Linhas);
// No record of a CNAB 240 return may end before what tells what it is: a
// line (after the header) that ends before its record type (8), or a detail
// (type "3") that ends before its segment letter (14), was cut, and raises
// EVOZaRetornoCortado naming it; read as blanks it would be skipped and the
// next segment taken for another title's.
void VerificarTipos240(const QStringList& Linhas);
// The title a segment U completes: that of the segment T read last, when
// the U comes right after that T (or after a segment the layout reads into
// the same title, Continua), once.  A U before any T completes nothing
// (nullptr); a U anywhere else (its own T cut, lost or of a letter the
// layout does not read) raises EVOZaRetornoCortado naming its line, so that
// it never settles the title before it.
class TSegmentoT {
 public:
  void Lido(TVOZaTitulo& Titulo, int Linha) {
    fTitulo = &Titulo;
    fLinhaT = fLinha = Linha;
    fComU = false;
  }
  // A segment of the title after its T (Caixa's W): the U may follow it.
  void Continua(int Linha) { fLinha = Linha; }
  TVOZaTitulo* SegmentoU(const TLinhaRetorno& Linha);

 private:
  TVOZaTitulo* fTitulo = nullptr;
  int fLinhaT = 0, fLinha = 0;
  bool fComU = false;
};
// A return must hold every record the bank wrote: its last line is the file
// trailer ("9" first in CNAB 400, record kind "9" at 8 in CNAB 240), a CNAB
// 400 file whose records are numbered (395-400) ends with the number of its
// records,
// a CNAB 240 file has as many batches (trailer 18-23) and records (24-29)
// as its trailer counts, and each batch as many records as its batch
// trailer counts (18-23: its header to its trailer); a count left blank or
// zero is not compared.  With LoteSoDetalhes a batch trailer may count only
// the batch's details (its records less its header and trailer) when the
// file trailer counts every line of the file.  A file cut short is refused
// whole, naming the file and the line.
void VerificarArquivoCompleto(const QStringList& Linhas, bool Cnab240, bool Numerados, const QString& NomeArquivo,
                              bool LoteSoDetalhes = false);
// The detail lines of a return: from the second to the one before the last.
void PercorrerDetalhes(const QStringList& Linhas, const std::function<void(const TLinhaRetorno&)>& Fazer);

// ---- Code tables ----

struct TOcorrencia {
  int Codigo;
  TVOZaTipoOcorrencia Tipo;
  const char* Descricao;  // UTF-8
};

// Return occurrences: a table per layout and a common one; the layout's
// table is searched first both ways.
class TTabelaOcorrencias {
 public:
  TTabelaOcorrencias(std::vector<TOcorrencia> C240, std::vector<TOcorrencia> C400, std::vector<TOcorrencia> Comum,
                     TVOZaTipoOcorrencia TipoPadrao, int CodigoPadrao);
  TVOZaTipoOcorrencia Tipo(TVOZaLayoutRemessa Layout, int Codigo) const;
  // Two digits.
  QString Codigo(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const;
  // The description of the kind's code; empty when the code has none;
  // "Ocorrência desconhecida" for a kind no table lists.
  QString Descricao(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const;

 private:
  const std::vector<TOcorrencia>& DoLayout(TVOZaLayoutRemessa Layout) const {
    return Layout == c240 ? fC240 : fC400;
  }
  std::vector<TOcorrencia> fC240, fC400, fComum;
  TVOZaTipoOcorrencia fTipoPadrao;
  int fCodigoPadrao;
};

// Remittance instruction codes: kind to code and code to kind, each with a default.
struct TCodigoRemessa {
  TVOZaTipoOcorrencia Tipo;
  int Codigo;
};
class TTabelaRemessa {
 public:
  TTabelaRemessa(std::vector<TCodigoRemessa> Linhas, int CodigoPadrao, TVOZaTipoOcorrencia TipoPadrao)
      : fLinhas(std::move(Linhas)), fCodigoPadrao(CodigoPadrao), fTipoPadrao(TipoPadrao) {}
  // Two digits.
  QString Codigo(TVOZaTipoOcorrencia Tipo) const;
  // The same code as a number.
  int Numero(TVOZaTipoOcorrencia Tipo) const;
  TVOZaTipoOcorrencia Tipo(int Codigo) const;

 private:
  std::vector<TCodigoRemessa> fLinhas;
  int fCodigoPadrao;
  TVOZaTipoOcorrencia fTipoPadrao;
};

// Text codes (document species, settlement channels): an exact or
// case-blind match; else
// the default (or, with an empty default, the text itself, or the empty
// text with VazioSeNaoListado).
class TTabelaTextos {
 public:
  TTabelaTextos(const std::vector<std::pair<const char*, const char*>>& Linhas, bool IgnorarCaixa, QString Padrao,
                bool VazioSeNaoListado = false);
  QString Codigo(const QString& Texto) const;

 private:
  // The texts and their codes, decoded once.
  std::vector<std::pair<QString, QString>> fLinhas;
  bool fIgnorarCaixa;
  QString fPadrao;
  bool fVazioSeNaoListado;
};

// Motive texts by occurrence kind; a motive not listed (or a kind not
// listed) reads as its code in two digits + " - Outros Motivos".  With
// VazioSeNaoListado a motive a listed kind lacks reads as the empty text.
struct TMotivo {
  int Codigo;
  const char* Descricao;  // UTF-8
};
struct TGrupoMotivos {
  TVOZaTipoOcorrencia Tipo;
  std::vector<TMotivo> Motivos;
};
// Motives with letter codes ("A4"), matched exactly (letter case counts).
struct TMotivoLetra {
  const char* Codigo;
  const char* Descricao;  // UTF-8
};
struct TGrupoLetras {
  TVOZaTipoOcorrencia Tipo;
  std::vector<TMotivoLetra> Motivos;
};
class TTabelaMotivos {
 public:
  explicit TTabelaMotivos(std::vector<TGrupoMotivos> Grupos, bool VazioSeNaoListado = false)
      : fGrupos(std::move(Grupos)), fVazioSeNaoListado(VazioSeNaoListado) {}
  TTabelaMotivos(std::vector<TGrupoMotivos> Grupos, std::vector<TGrupoLetras> Letras)
      : fGrupos(std::move(Grupos)), fLetras(std::move(Letras)) {}
  QString Descricao(TVOZaTipoOcorrencia Tipo, int Codigo) const;
  // True, with its text, when the kind lists the motive (a table that
  // replaces another's texts only where it has them).
  bool Listado(TVOZaTipoOcorrencia Tipo, int Codigo, QString& Descricao) const;
  // The same for a letter code.
  bool ListadoLetra(TVOZaTipoOcorrencia Tipo, const QString& Codigo, QString& Descricao) const;

 private:
  std::vector<TGrupoMotivos> fGrupos;
  std::vector<TGrupoLetras> fLetras;
  bool fVazioSeNaoListado = false;
};

}  // namespace VOZaCNAB
