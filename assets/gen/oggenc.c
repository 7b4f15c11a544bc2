/* Encodes raw mono 16-bit little-endian PCM into Ogg Vorbis with a fixed stream serial, so output is reproducible. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vorbis/vorbisenc.h>

/* Succeeds only when both parts are written in full; a short header write skips the body. */
static int write_page(FILE* out, const ogg_page* page) {
  return fwrite(page->header, 1, (size_t)page->header_len, out) == (size_t)page->header_len &&
         fwrite(page->body, 1, (size_t)page->body_len, out) == (size_t)page->body_len;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s in.raw out.ogg rate serial\n", argv[0]);
    return 2;
  }
  long rate = strtol(argv[3], NULL, 10);
  long serial = strtol(argv[4], NULL, 10);
  FILE* in = fopen(argv[1], "rb");
  if (!in) { perror(argv[1]); return 1; }
  FILE* out = fopen(argv[2], "wb");
  if (!out) { perror(argv[2]); fclose(in); return 1; }

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.5f) != 0) {
    fprintf(stderr, "oggenc: cannot set up the encoder\n");
    return 1;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, (int)serial);

  ogg_packet header, header_comm, header_code;
  vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &header_comm);
  ogg_stream_packetin(&os, &header_code);
  ogg_page og;
  /* Once a write fails, ok stays 0 and later pages are drained without being written. Flushing
     here ends the header pages, so audio starts on a fresh page as Vorbis requires. */
  int ok = 1;
  while (ogg_stream_flush(&os, &og) != 0) ok = ok && write_page(out, &og);

  unsigned char buf[4096 * 2];
  int eos = 0;
  while (!eos) {
    size_t bytes = fread(buf, 1, sizeof buf, in);
    /* An odd last byte is dropped: 4097 bytes give 2048 frames. */
    long frames = (long)(bytes / 2);
    if (frames == 0) {
      /* Zero frames marks the end of input, so the encoder flags its last packet and the page
         carrying it ends the outer loop. */
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, (int)frames);
      for (long i = 0; i < frames; ++i) {
        /* The low byte comes first: 00 80 becomes 0x8000, read as -32768 and scaled to -1.0. */
        short s = (short)(buf[2 * i] | (buf[2 * i + 1] << 8));
        buffer[0][i] = (float)s / 32768.0f;
      }
      vorbis_analysis_wrote(&vd, (int)frames);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      /* No packet is taken here because the bitrate manager hands packets out below. */
      vorbis_analysis(&vb, NULL);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          ok = ok && write_page(out, &og);
          if (ogg_page_eos(&og)) eos = 1;
        }
      }
    }
  }
  /* The block goes before the DSP state it was made from, and the info that state points to goes
     last. */
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  fclose(in);
  /* Closing flushes buffered output, so a late write error can first show here. */
  if (fclose(out) != 0) ok = 0;
  return ok ? 0 : 1;
}
