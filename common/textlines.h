// Line and word routines of the structure readers, shared by the drawing and the powder program.
// They work in place on blank-padded texts given with their length; only the blank separates words
// (FILTERLINE turns tabs and other control characters into blanks first).
#pragma once

constexpr int MAXWORDS = 17;   // READLN keeps at most this many words of a line
constexpr int WORDLEN = 100;   // each word is a text of this length

using WORDLIST = char[MAXWORDS][WORDLEN];

void SHIFT_LEFT(char* text, int length);
void GET_COLUMNS(const char* text, int length, int& count);
void TRIM_WORD(char* text, int length);
void FILTERLINE(char* line, int length);
void READLN(char* line, int length, char (*words)[WORDLEN], int& count);
void GET_FIRST_WORD(char* line, int length, char* word, int wordlength = 10);
// Three coordinates from the first three words (each word_length characters), each a number or a
// fraction p/q; a number ends at a comma as at a blank, so "0.5,0.3" reads 0.5.  A zero
// denominator or a value that is not finite fails the read.
void READ_XYZ(const char* words, int word_length, float* xyz, bool& ok);
void CONVERT_ATOMIC_NUMBERS_TO_ATOM_NAMES(char* label, int length);

// The element symbols 1 to 98 in atomic-number order and "D " (deuterium) as entry 99; 1-based.
extern const char* const QEM_ELEMENTS[100];
